// Finding text in the shown page, installed into every page at its creation: the find
// machinery, which also keeps the marks of the matches in view drawn while the page
// scrolls, zooms or resizes.
(() => {
  if (window.scrivetFind) return;
  const state = {text: '', length: 0, matches: [], current: 0, starts: [], nodes: [],
                 layer: null, drawing: false, closed: null};
  // As the reader sees it: a blank is a blank, letters in either case are the same. The
  // folded text keeps the length of the original, so that offsets stay valid.
  const fold = text => {
    const plain = text.replace(/\u00a0/g, ' ');
    const lower = plain.toLowerCase();
    if (lower.length === plain.length) return lower;
    let folded = '';
    for (const c of plain) {
      const l = c.toLowerCase();
      folded += l.length === c.length ? l : c;
    }
    return folded;
  };
  // The body's text as one string. Text nodes that follow each other directly join (a line
  // can come in several pieces); a line break or field between them stands as "\n", which
  // nothing typed can match.
  const collect = () => {
    const starts = [], nodes = [];
    let text = '', previous = null;
    if (document.body) {
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (previous && node.previousSibling !== previous) text += '\n';
        starts.push(text.length);
        nodes.push(node);
        text += node.data;
        previous = node;
      }
    }
    state.starts = starts;
    state.nodes = nodes;
    return text;
  };
  const search = () => {
    const needle = fold(state.text);
    const matches = [];
    if (needle) {
      const text = fold(collect());
      for (let at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.length))
        matches.push(at);
    } else {
      state.starts = [];
      state.nodes = [];
    }
    state.matches = matches;
    state.length = needle.length;
  };
  // The node that holds the character at offset.
  const nodeAt = offset => {
    let low = 0, high = state.starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (state.starts[middle] <= offset) low = middle; else high = middle - 1;
    }
    return low;
  };
  const rangeOf = index => {
    const start = state.matches[index], end = start + state.length;
    const first = nodeAt(start), last = nodeAt(end - 1);
    const range = document.createRange();
    range.setStart(state.nodes[first], start - state.starts[first]);
    range.setEnd(state.nodes[last], end - state.starts[last]);
    return range;
  };
  const unmark = () => {
    if (state.layer) state.layer.remove();
    state.layer = null;
  };
  // Marks the matches in view (the lines only ever stack downwards, so they are found by
  // halving); the others are drawn when they come into view.
  const draw = () => {
    state.drawing = false;
    unmark();
    if (!state.matches.length || !document.body) return;
    const layer = document.createElement('div');
    layer.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;overflow:visible;' +
                          'pointer-events:none';
    let low = 0, high = state.matches.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (rangeOf(middle).getBoundingClientRect().bottom < 0) low = middle + 1; else high = middle;
    }
    for (let i = low; i < state.matches.length; ++i) {
      const range = rangeOf(i);
      if (range.getBoundingClientRect().top > innerHeight) break;
      const colour = i + 1 === state.current ? '#ff9632' : '#ffff00';
      for (const rect of range.getClientRects()) {
        const mark = document.createElement('div');
        mark.className = i + 1 === state.current ? 'current' : 'match';
        mark.style.cssText = `position:absolute;left:${rect.left + scrollX}px;` +
            `top:${rect.top + scrollY}px;width:${rect.width}px;height:${rect.height}px;` +
            `background:${colour};mix-blend-mode:multiply`;
        layer.append(mark);
      }
    }
    // Outside the body: the body holds the printout and nothing else.
    document.documentElement.append(layer);
    state.layer = layer;
  };
  // A scroll between a change of the page and the next count finds nodes that are gone.
  const redraw = () => {
    if (state.drawing || !state.matches.length) return;
    state.drawing = true;
    requestAnimationFrame(() => { try { draw(); } catch (e) { unmark(); } });
  };
  addEventListener('scroll', redraw, {passive: true});
  addEventListener('resize', redraw);
  const reveal = () => {
    if (!state.current) return;
    const box = rangeOf(state.current - 1).getBoundingClientRect();
    const across = box.left < 0 || box.right > innerWidth;
    if (across || box.top < 0 || box.bottom > innerHeight)
      scrollBy(across ? box.left - innerWidth / 2 : 0, box.top + box.height / 2 - innerHeight / 2);
  };
  // One object {text, mode}; answers {current (1-based, 0 for none), total}.
  window.scrivetFind = ({text, mode}) => {
    if (mode === 'clear' || mode === 'close') {
      // Where a find that closes was, for one opened again with the same text.
      state.closed = mode === 'close' && state.current ?
          {text: state.text, at: state.matches[state.current - 1]} : null;
      if (mode === 'close' && state.current && state.matches.length) {
        // Found before the page last changed: its nodes may be gone by now.
        try {
          const range = rangeOf(state.current - 1);
          const selection = getSelection();
          selection.removeAllRanges();
          selection.addRange(range);
        } catch (e) {}
      }
      unmark();
      state.text = '';
      state.matches = [];
      state.current = 0;
      state.starts = [];
      state.nodes = [];
      return {current: 0, total: 0};
    }
    state.text = text;
    search();
    const total = state.matches.length;
    if (!total) state.current = 0;
    else if (mode === 'resumed' && state.closed && state.closed.text === text) {
      // The page only grows at its end: the match closed at is at the same offset.
      const at = state.matches.findIndex(match => match >= state.closed.at);
      state.current = at < 0 ? 1 : at + 1;
    } else if (mode === 'typed' || mode === 'loaded' || mode === 'resumed') state.current = 1;
    else if (mode === 'next') state.current = state.current % total + 1;
    else if (mode === 'previous') state.current = state.current > 1 ? state.current - 1 : total;
    else state.current = Math.min(Math.max(state.current, 1), total);
    if (mode === 'next' || mode === 'previous') reveal();
    draw();
    return {current: state.current, total};
  };
})();
