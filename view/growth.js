// Turns the live document of the shown page into the next page's, where the next page is
// the shown one grown at the end of its body. The view hands over, as one object:
//   anchorTag      the tag name of the element the parse restarts behind, "" for the
//                  start of the body;
//   elementsAfter  how many "<br>" of the shown page follow that anchor;
//   withinText     whether the restart is inside the text right after the anchor;
//   shownTail, nextTail  both pages from the restart to their end, in base64;
//   headElements   the elements of the body before its text, among them the fields.
// How lines go into blocks (see below) comes in scrivetBlocks, defined before this script:
//   open, close    a block's markup before and after its lines;
//   lines, flatLines  the lines a block holds, and the fewest left after the last one.
// It first checks that the document's tail is what the shown bytes make of it and changes
// nothing when it is not. It keeps the nodes that stay as they are (and so a selection in
// them), resets the fields as a fresh load leaves them, and keeps the end of the page in
// view when it was in view.
// Answers {grown}: false when nothing was changed.
(() => {
  // A long printout's body is laid out anew on every change of its text, at a cost that
  // grows with all of it, four times as much once any character beyond Latin-1 is in it.
  // So the lines well before the end go, blocks.lines at a time, into blocks laid out on
  // their own: a DIV (which a page's body never holds otherwise) shown as an inline-block
  // as wide as the body, holding whole lines with their breaks, and after it an empty
  // element (a SPAN: nor does the body hold one otherwise) whose generated line break ends
  // the line the block stands on, so that the next line starts on a line of its own, even
  // an empty one or one that starts with a no-break space. The element has no box, and a
  // generated break is in no text: every line and break stays where it was, and the text,
  // innerText and a copy are those of the lines as they came. At least blocks.flatLines
  // stay after the last block as they came, for the next growths to find them as the
  // shown bytes make them. Prints are of pages of their own, never grown, so never in
  // blocks: a block can't break across sheets. A page the view loads whole comes with its
  // lines in these blocks already (WithLinesInBlocks, in PageGrowth.cpp).
  const blocks = (() => {
    const markup = document.createElement('template');
    markup.innerHTML = scrivetBlocks.open + scrivetBlocks.close;
    const [block, end] = markup.content.childNodes;
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(`body > ${end.localName} { display: contents; }
                       body > ${end.localName}::before { content: "\\A"; white-space: pre; }`);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    return {...scrivetBlocks, block, end};
  })();

  const isBlockEnd = node => !!node && node.tagName === blocks.end.tagName;

  // Runs move, which moves nodes of the body, and puts the selection back where it was: a
  // moved node's selection would collapse.
  const keepingSelection = move => {
    const selection = getSelection();
    if (!selection.rangeCount) return move();
    // A point between children is kept by the child after it.
    const point = (node, offset) => node.nodeType === 3 ? {node, offset} :
        {parent: node, before: node.childNodes[offset] || null};
    const indexOf = node => Array.prototype.indexOf.call(node.parentNode.childNodes, node);
    const back = p => p.node ? [p.node, p.offset] :
        p.before ? [p.before.parentNode, indexOf(p.before)] : [p.parent, p.parent.childNodes.length];
    const points = () =>
        [selection.anchorNode, selection.anchorOffset, selection.focusNode, selection.focusOffset];
    const was = points();
    const anchor = point(was[0], was[1]), focus = point(was[2], was[3]);
    const result = move();
    const now = points();
    // A point that is still where it was, or one that now stands at the same place of the
    // text (no text and no line break between), is left alone: setting it again would
    // stop Ctrl+A's end from following the body's end.
    const same = (to, node, offset) => {
      if (to[0] === node && to[1] === offset) return true;
      const range = document.createRange();
      range.setStart(...to);
      range.collapse(true);
      if (range.comparePoint(node, offset) < 0) range.setStart(node, offset);
      else range.setEnd(node, offset);
      return !range.toString() && !range.cloneContents().querySelector('br');
    };
    try {
      const anchorTo = back(anchor), focusTo = back(focus);
      if (!same(anchorTo, now[0], now[1]) || !same(focusTo, now[2], now[3]))
        selection.setBaseAndExtent(...anchorTo, ...focusTo);
    } catch (e) {}
    return result;
  };

  // Puts the lines of the block that ends with end (the element after it) back into the
  // body, as they came; answers the line break that ended its last line.
  const outOfBlock = end => {
    const block = end.previousElementSibling;
    const last = block.lastElementChild;
    keepingSelection(() => {
      end.remove();
      block.replaceWith(...block.childNodes);
    });
    return last;
  };

  // Moves the lines of the body's end beyond blocks.flatLines into blocks.
  const intoBlocks = body => {
    const {lines: blockLines, flatLines} = blocks;
    const breaks = [];
    let stop = body.lastElementChild;
    for (; stop && stop.tagName === 'BR'; stop = stop.previousElementSibling) breaks.push(stop);
    if (breaks.length < blockLines + flatLines) return;
    breaks.reverse();
    // The first line to move starts at the body's start, behind the last block, or behind
    // the first line break after the last field or logo.
    let from = stop && !isBlockEnd(stop) ? 1 : 0;
    let start = !stop ? body.firstChild : from ? breaks[0].nextSibling : stop.nextSibling;
    keepingSelection(() => {
      for (let end = from + blockLines - 1; end < breaks.length - flatLines;
           end += blockLines) {
        // Moved without a Range: every live range is updated at each node moved, and many
        // would make the move quadratic.
        const lines = [];
        for (let node = start; node !== breaks[end]; node = node.nextSibling) lines.push(node);
        lines.push(breaks[end]);
        start = breaks[end].nextSibling;
        // Filled before it goes in: a selection's point in a moved line falls back to the
        // body where the line was, and so stays before the block, not behind it.
        const block = blocks.block.cloneNode();
        block.append(...lines);
        body.insertBefore(block, start);
        block.after(blocks.end.cloneNode());
      }
    });
  };

  window.scrivetGrow = growth => {
    // The tails are decoded by the browser's own windows-1252 decoder, the one that reads the
    // served page (its header names that set), and parsed by its own parser in the context of
    // the body.
    const decoder = new TextDecoder('windows-1252');
    const body = document.body;
    if (!body || body.parentNode !== document.documentElement)
      return {grown: false};
    // A block stands for its line breaks: where the restart is inside one, its lines go
    // back into the body as they came.
    let anchor = body.lastElementChild;
    for (let i = 0; i < growth.elementsAfter; ++i) {
      if (isBlockEnd(anchor)) anchor = outOfBlock(anchor);
      if (!anchor || anchor.tagName !== 'BR') return {grown: false};
      anchor = anchor.previousElementSibling;
    }
    if (isBlockEnd(anchor)) anchor = outOfBlock(anchor);
    if ((anchor ? anchor.tagName : '') !== growth.anchorTag)
      return {grown: false};
    const range = document.createRange();
    range.selectNodeContents(body);
    const parse = text =>
      range.createContextualFragment(decoder.decode(Uint8Array.from(atob(text), c => c.charCodeAt(0))));
    const live = [];
    for (let node = anchor ? anchor.nextSibling : body.firstChild; node; node = node.nextSibling)
      live.push(node);
    const was = Array.from(parse(growth.shownTail).childNodes);
    const next = parse(growth.nextTail);
    // Where the tails start inside the text after the anchor, the live text there is its
    // text before the restart, then the shown tail's: only the latter is checked and
    // changed. (The parser splits a long text into several nodes.)
    let growText = () => {};
    if (growth.withinText) {
      const texts = list => list.slice(0, list.findIndex(n => n.nodeType !== 3) >>> 0);
      const joined = list => list.map(n => n.data).join('');
      const run = texts(live), nextRun = texts(Array.from(next.childNodes));
      const shownText = joined(texts(was)), nextText = joined(nextRun);
      let rest = shownText.length;
      for (let i = run.length - 1; i >= 0 && rest > 0; --i) {
        const data = run[i].data, take = Math.min(data.length, rest);
        if (data.slice(data.length - take) !== shownText.slice(rest - take, rest))
          return {grown: false};
        rest -= take;
      }
      if (!run.length) return {grown: false};
      const last = run[run.length - 1];
      const appended = nextText.startsWith(shownText);
      if (rest > 0 || (!appended && last.length < shownText.length)) return {grown: false};
      live.splice(0, run.length);
      was.splice(0, texts(was).length);
      growText = () => {
        if (appended) last.appendData(nextText.slice(shownText.length));
        else last.replaceData(last.length - shownText.length, shownText.length, nextText);
        for (const node of nextRun) node.remove();
      };
    }
    if (was.length !== live.length) return {grown: false};
    for (let i = 0; i < live.length; ++i)
      if (!live[i].isEqualNode(was[i])) return {grown: false};

    const view = document.scrollingElement;
    const top = view.scrollTop, left = view.scrollLeft;
    const follow = scrivetEndInView().inView;
    growText();
    const nodes = next.childNodes;
    let kept = 0;
    for (; kept < live.length && kept < nodes.length; ++kept) {
      const old = live[kept], now = nodes[kept];
      if (old.isEqualNode(now)) continue;
      if (old.nodeType !== 3 || now.nodeType !== 3 || !now.data.startsWith(old.data)) break;
      old.appendData(now.data.slice(old.data.length));
    }
    for (let i = kept; i < live.length; ++i) live[i].remove();
    for (let i = 0; i < kept; ++i) next.firstChild.remove();
    body.append(next);

    // The fields are among the body's first elements, before the text.
    let element = body.firstElementChild;
    for (let i = 0; element && i < growth.headElements; ++i, element = element.nextElementSibling)
      if (element.tagName === 'INPUT' && element.value !== element.defaultValue)
        element.value = element.defaultValue;
    const focus = document.activeElement;
    if (focus && focus.tagName === 'INPUT') focus.blur();
    intoBlocks(body);

    if (follow) {
      scrivetScrollToEnd();
    } else {
      if (view.scrollTop !== top) view.scrollTop = top;
      if (view.scrollLeft !== left) view.scrollLeft = left;
    }
    return {grown: true};
  };
})();
