// SPDX-License-Identifier: MIT
// Finding text in the shown page, installed into every page at its creation: the find
// machinery, which also keeps the marks of the matches in view drawn while the page
// scrolls, zooms or resizes.
(() => {
  if (window.scrivetFind) return;
  const state = {text: '', matches: [], ends: [], current: 0, layer: null, drawing: false,
                 reveal: false, closed: null,
                 // The current match was brought into view and the reader has not moved
                 // away from it since: a resize keeps it in view.
                 kept: false,
                 // The body's text as one folded string, kept from call to call: the text
                 // nodes, where each starts in it, and how long each was when folded.
                 folded: '', nodes: [], starts: [], lengths: []};
  // As the reader sees it (scrivetText): letters in either case are the same, and every
  // blank is a space, keeping the length of the original.
  const fold = text => scrivetText.lower(text.replace(scrivetText.inLine, ' '));
  // What was typed: a run of blanks is one blank, which stands for any run of blanks on
  // the page (a device pads its columns; nobody types the padding).
  const foldTyped = text => scrivetText.lower(text.replace(scrivetText.typed, ' '));
  // Brings the folded text up to date with the body. The page only ever changes at its
  // end (growth.js keeps the nodes before its restart as they are and only appends to the
  // last kept one), so what changed is found from the end, and only that is folded anew.
  // Text nodes that follow each other directly join (a line can come in several pieces);
  // a line break or field between them stands as "\n", which nothing typed can match.
  const refresh = () => {
    const {nodes, starts, lengths} = state;
    let kept = nodes.length;
    while (kept > 0 && !(nodes[kept - 1].isConnected &&
                         nodes[kept - 1].data.length >= lengths[kept - 1]))
      --kept;
    nodes.length = starts.length = lengths.length = kept;
    let folded = state.folded;
    let previous = null;
    const body = document.body;
    const walker = body && document.createTreeWalker(body, NodeFilter.SHOW_TEXT);
    if (kept && walker && body.contains(nodes[kept - 1])) {
      previous = nodes[kept - 1];
      const grownBy = previous.data.slice(lengths[kept - 1]);
      folded = folded.slice(0, starts[kept - 1] + lengths[kept - 1]) + fold(grownBy);
      lengths[kept - 1] = previous.data.length;
      walker.currentNode = previous;
    } else {
      nodes.length = starts.length = lengths.length = 0;
      folded = '';
    }
    if (walker) {
      let added = '';
      const at = folded.length;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (previous && node.previousSibling !== previous) added += '\n';
        starts.push(at + added.length);
        nodes.push(node);
        lengths.push(node.data.length);
        added += node.data;
        previous = node;
      }
      folded += fold(added);
    }
    state.folded = folded;
  };
  const search = () => {
    const needle = foldTyped(state.text);
    const matches = [], ends = [];
    if (needle) {
      refresh();
      const text = state.folded;
      if (needle.includes(' ')) {
        const pattern = needle.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/ /g, ' +');
        const finder = new RegExp(pattern, 'g');
        for (let found = finder.exec(text); found; found = finder.exec(text)) {
          matches.push(found.index);
          ends.push(found.index + found[0].length);
        }
      } else {
        for (let at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.length)) {
          matches.push(at);
          ends.push(at + needle.length);
        }
      }
    }
    state.matches = matches;
    state.ends = ends;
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
    const start = state.matches[index], end = state.ends[index];
    const first = nodeAt(start), last = nodeAt(end - 1);
    const range = document.createRange();
    range.setStart(state.nodes[first], start - state.starts[first]);
    range.setEnd(state.nodes[last], end - state.starts[last]);
    return range;
  };
  // The first index in [low, high) for which after holds, where it holds for every one
  // from there on.
  const firstWhere = (low, high, after) => {
    while (low < high) {
      const middle = (low + high) >> 1;
      if (after(middle)) high = middle; else low = middle + 1;
    }
    return low;
  };
  const unmark = () => {
    if (state.layer) state.layer.remove();
    state.layer = null;
  };
  // Marks the matches inside the view and no others: on one line as long as the whole
  // printout, the matches beyond the view's left and right edges are not drawn either.
  // The lines only ever stack downwards and a line's matches go left to right, so the
  // matches in view are found by halving: the lines in view, then on each of them the
  // matches between the edges. The others are drawn when they come into view.
  const draw = () => {
    unmark();
    if (!state.matches.length || !document.body) return;
    const layer = document.createElement('div');
    layer.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;overflow:visible;' +
                          'pointer-events:none';
    const boxes = new Map();
    const box = index => {
      let found = boxes.get(index);
      if (!found) boxes.set(index, found = rangeOf(index).getBoundingClientRect());
      return found;
    };
    const total = state.matches.length;
    const top = firstWhere(0, total, i => box(i).bottom >= 0);
    const bottom = firstWhere(top, total, i => box(i).top > innerHeight);
    for (let line = top; line < bottom;) {
      const middle = (box(line).top + box(line).bottom) / 2;
      const next = firstWhere(line, bottom, i => box(i).top > middle);
      const left = firstWhere(line, next, i => box(i).right >= 0);
      for (let i = left; i < next && box(i).left <= innerWidth; ++i) {
        const current = i + 1 === state.current;
        for (const rect of rangeOf(i).getClientRects()) {
          const mark = document.createElement('div');
          mark.className = current ? 'current' : 'match';
          mark.style.cssText = `position:absolute;left:${rect.left + scrollX}px;` +
              `top:${rect.top + scrollY}px;width:${rect.width}px;height:${rect.height}px;` +
              `background:${current ? '#ff9632' : '#ffff00'};mix-blend-mode:multiply`;
          layer.append(mark);
        }
      }
      line = next;
    }
    // Outside the body: the body holds the printout and nothing else.
    document.documentElement.append(layer);
    state.layer = layer;
  };
  const reveal = () => {
    if (!state.current) return;
    const box = rangeOf(state.current - 1).getBoundingClientRect();
    const across = box.left < 0 || box.right > innerWidth;
    if (across || box.top < 0 || box.bottom > innerHeight)
      scrollBy(across ? box.left - innerWidth / 2 : 0, box.top + box.height / 2 - innerHeight / 2);
  };
  // Drawing needs the page laid out, which after a growth of a long page takes a while:
  // it comes after the answer, so that the count shows at once. A scroll between a change
  // of the page and the next count finds nodes that are gone.
  const redraw = () => {
    if (state.drawing) return;
    state.drawing = true;
    setTimeout(() => {
      state.drawing = false;
      try {
        if (state.reveal) reveal();
        draw();
      } catch (e) {
        unmark();
      }
      state.reveal = false;
    });
  };
  const onView = () => { if (state.matches.length) redraw(); };
  addEventListener('scroll', onView, {passive: true});
  // A page placed into its view after it loaded gets the view's size only then.
  addEventListener('resize', () => {
    if (state.kept && state.current) state.reveal = true;
    onView();
  });
  const moved = () => { state.kept = false; };
  for (const type of ['wheel', 'keydown', 'mousedown', 'touchstart'])
    addEventListener(type, moved, {passive: true, capture: true});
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
      state.ends = [];
      state.current = 0;
      state.reveal = state.kept = false;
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
    } else if (mode === 'typed' || mode === 'first' || mode === 'loaded' || mode === 'resumed')
      state.current = 1;
    else if (mode === 'next') state.current = state.current % total + 1;
    else if (mode === 'previous') state.current = state.current > 1 ? state.current - 1 : total;
    else state.current = Math.min(Math.max(state.current, 1), total);
    if (mode === 'next' || mode === 'previous' || mode === 'first') state.reveal = state.kept = true;
    else if (mode !== 'grown') state.kept = false;
    if (total) redraw(); else unmark();
    return {current: state.current, total};
  };
})();
