// SPDX-License-Identifier: MIT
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
//   boxOpen, boxClose  the markup of the box the blocks stand in, before and after them;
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
  // a copy and what a screen reader reads are those of the lines as they came. The blocks
  // stand together in one box, a SECTION (nor does the body hold one otherwise) that holds
  // nothing else: block-level, so that the body's own line holds only the lines after the
  // last block, which alone a new line lays out again (one block on that line doubles their
  // cost); and positioned, so that the browser paints it apart and keeps what it painted
  // while only the lines after it change. Being block-level, its ends are line breaks of
  // innerText, though of no copy or find. At least blocks.flatLines stay after the last
  // block as they came, for the next growths to find them as the shown bytes make them.
  // Prints are of pages of their own, never grown, so never in blocks: a block can't break
  // across sheets. A page the view loads whole comes with its lines in these blocks already
  // (WithLinesInBlocks, in PageGrowth.cpp).
  const blocks = (() => {
    const markup = document.createElement('template');
    markup.innerHTML =
        scrivetBlocks.boxOpen + scrivetBlocks.open + scrivetBlocks.close + scrivetBlocks.boxClose;
    const box = markup.content.firstChild;
    const [block, end] = box.childNodes;
    box.replaceChildren();
    const sheet = new CSSStyleSheet();
    const ends = `body > ${box.localName} > ${end.localName}`;
    sheet.replaceSync(`${ends} { display: contents; }
                       ${ends}::before { content: "\\A"; white-space: pre; }`);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    return {...scrivetBlocks, box, block, end};
  })();

  const isBlockEnd = node => !!node && node.tagName === blocks.end.tagName;
  const isBox = node => !!node && node.nodeType === 1 && node.tagName === blocks.box.tagName;

  // The node after node in the body's text, which goes through the box's children.
  const following = node => {
    let next = node.nextSibling;
    if (!next && isBox(node.parentNode)) next = node.parentNode.nextSibling;
    return enter(next);
  };
  // node, or the first node of the text in it when it is the box.
  const enter = node => isBox(node) ? node.firstChild || following(node) : node;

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

  // Puts the lines of the block that ends with end (the element after it) back where the
  // block stood, as they came; answers the line break that ended its last line.
  const outOfBlock = end => {
    const block = end.previousElementSibling;
    const last = block.lastElementChild;
    keepingSelection(() => {
      end.remove();
      block.replaceWith(...block.childNodes);
    });
    return last;
  };

  const isBlock = node => !!node && node.nodeType === 1 && node.tagName === blocks.block.tagName &&
      isBlockEnd(node.nextSibling);

  // Puts the lines of the box's last block back into the body behind the box, as they came,
  // and the box away once it holds no block; answers the line break that ended the last
  // line, null when the box does not end with a block.
  const outOfLastBlock = box => {
    const end = box.lastChild, block = end && end.previousSibling;
    if (!isBlock(block)) return null;
    keepingSelection(() => {
      box.after(block, end);
      if (!box.firstChild) box.remove();
    });
    return outOfBlock(end);
  };

  // Puts what the box holds back into the body where it stands, and the box away.
  const outOfBox = body => {
    const box = body.querySelector(`:scope > ${blocks.box.localName}`);
    if (box) keepingSelection(() => box.replaceWith(...box.childNodes));
  };

  // Moves into blocks the lines that end with breaks[from + blocks.lines - 1] and every
  // blocks.lines after it, while before limit; start is the first node of line from. Lines
  // in the box go into blocks where they stand; lines of the body, into blocks at the end
  // of the box before them (a new one where there is none).
  const makeBlocks = (body, breaks, from, start, limit) => {
    keepingSelection(() => {
      for (let end = from + blocks.lines - 1; end < limit; end += blocks.lines) {
        // Moved without a Range: every live range is updated at each node moved, and many
        // would make the move quadratic.
        const lines = [];
        for (let node = start; node !== breaks[end]; node = node.nextSibling) lines.push(node);
        lines.push(breaks[end]);
        start = breaks[end].nextSibling;
        const inBox = isBox(breaks[end].parentNode);
        const box = inBox ? breaks[end].parentNode : lines[0].previousSibling;
        // Filled before it goes in, and a new box with it: a selection's point in a moved
        // line falls back to where the line was, and so stays before the block, not
        // behind it (set again, the end of Ctrl+A's selection would stop following the
        // body's end).
        const block = blocks.block.cloneNode();
        block.append(...lines);
        if (inBox) box.insertBefore(block, start);
        else if (isBox(box)) box.append(block);
        else body.insertBefore(blocks.box.cloneNode(), start).append(block);
        block.after(blocks.end.cloneNode());
      }
    });
  };

  // Moves the lines of the body's end beyond blocks.flatLines into blocks.
  const intoBlocks = body => {
    const breaks = [];
    let stop = body.lastElementChild;
    for (; stop && stop.tagName === 'BR'; stop = stop.previousElementSibling) breaks.push(stop);
    if (breaks.length < blocks.lines + blocks.flatLines) return;
    breaks.reverse();
    // The first line to move starts at the body's start, behind the box, or behind the
    // first line break after the last field or logo.
    const from = stop && !isBox(stop) ? 1 : 0;
    const start = !stop ? body.firstChild : from ? breaks[0].nextSibling : stop.nextSibling;
    makeBlocks(body, breaks, from, start, breaks.length - blocks.flatLines);
  };

  // The first node of the body's text region: behind its head elements (the logo, the
  // fields and the line breaks among them).
  const textStart = (body, headElements) => {
    if (!headElements) return enter(body.firstChild);
    let element = body.firstElementChild;
    for (let i = 1; element && i < headElements; ++i) element = element.nextElementSibling;
    return element ? following(element) : null;
  };

  // A page that holds the last part of a long report lets go of its oldest lines: the
  // growth.dropLines lines after the first growth.dropAfter of the text region. They go in
  // whole blocks' worth, so the blocks after them stay as they are; the blocks that held
  // them, and the one after, open, and the lines before the next block go into blocks again
  // as a fresh load lays them out. False when the document is not as the view took it.
  const dropLines = (body, growth) => {
    const {dropAfter: after, dropLines: count, headElements} = growth;
    let line = 0;
    for (let node = textStart(body, headElements); node;) {
      if (isBlock(node)) {
        if (line > after + count) break;
        const first = node.firstChild;
        outOfBlock(node.nextSibling);
        node = first;
        continue;
      }
      if (node.nodeName === 'BR') ++line;
      node = following(node);
    }
    let node = textStart(body, headElements);
    for (line = 0; node && line < after; node = following(node))
      if (node.nodeName === 'BR') ++line;
    let gone = 0;
    while (node && gone < count) {
      const next = following(node);
      if (node.nodeName === 'BR') ++gone;
      node.remove();
      node = next;
    }
    if (gone < count) return false;
    const start = textStart(body, headElements);
    const breaks = [];
    let block = start;
    for (; block && !isBlock(block); block = following(block))
      if (block.nodeName === 'BR') breaks.push(block);
    // No block left: the end's rule puts them into blocks.
    if (!block) {
      outOfBox(body);
      return true;
    }
    const from = headElements > 0 ? 1 : 0;
    if (breaks.length < from || (breaks.length - from) % blocks.lines) return false;
    makeBlocks(body, breaks, from, from ? following(breaks[0]) : start, breaks.length);
    return true;
  };

  // A page that holds the last part of one line longer than the part lets go of the start
  // of its text: the text growth.dropText makes, at the start of the line after the first
  // growth.dropAfter of the text region, in however many nodes the parser made of it. False
  // when the document is not as the view took it.
  const dropText = (body, growth) => {
    const text = parseTail(body, growth.dropText).textContent;
    let node = textStart(body, growth.headElements);
    for (let line = 0; node && line < growth.dropAfter; node = following(node))
      if (node.nodeName === 'BR') ++line;
    const nodes = [];
    let seen = 0;
    for (; node && node.nodeType === 3 && seen < text.length; node = following(node)) {
      const take = Math.min(node.length, text.length - seen);
      if (node.data.slice(0, take) !== text.slice(seen, seen + take)) return false;
      nodes.push(node);
      seen += take;
    }
    if (seen < text.length) return false;
    // A selection in what stays stays where it is: the browser moves its points with the
    // text.
    let rest = text.length;
    for (const gone of nodes) {
      const take = Math.min(gone.length, rest);
      if (take === gone.length) gone.remove();
      else gone.deleteData(0, take);
      rest -= take;
    }
    return true;
  };

  // The nodes of a list in runs: each element a run of its own, each row of text nodes one
  // run, for the parser splits a long text into nodes where it pleases (at 64 KiB, where a
  // streamed load's chunks ended) and a growth must find the text whatever the split. The
  // runs of a parsed tail carry their text; the live ones are read from their end only.
  const runsOf = (nodes, withText) => {
    const runs = [];
    for (const node of nodes) {
      const last = runs[runs.length - 1];
      if (node.nodeType === 3 && last && last.isText) {
        last.nodes.push(node);
        if (withText) last.text += node.data;
      } else {
        runs.push({nodes: [node], isText: node.nodeType === 3, text: withText ? node.data : ''});
      }
    }
    return runs;
  };
  const emptyText = () => ({nodes: [], isText: true, text: ''});
  const runLength = run => run.nodes.reduce((sum, node) => sum + node.length, 0);
  // Whether the live text run ends with text.
  const endsWith = (run, text) => {
    let rest = text.length;
    for (let i = run.nodes.length - 1; i >= 0 && rest > 0; --i) {
      const data = run.nodes[i].data, take = Math.min(data.length, rest);
      if (data.slice(data.length - take) !== text.slice(rest - take, rest)) return false;
      rest -= take;
    }
    return rest === 0;
  };
  const sameRun = (live, parsed) => live.isText ?
      parsed.isText && runLength(live) === parsed.text.length && endsWith(live, parsed.text) :
      !parsed.isText && live.nodes[0].isEqualNode(parsed.nodes[0]);
  const sameParsed = (a, b) =>
      a.isText ? b.isText && a.text === b.text : !b.isText && a.nodes[0].isEqualNode(b.nodes[0]);

  // The element the tails restart behind, its blocks opened where the restart is inside
  // one; undefined when the document is not what the view takes it for, null for the
  // start of the body.
  const anchorOf = (body, growth) => {
    let anchor = body.lastElementChild;
    for (let i = 0; i < growth.elementsAfter; ++i) {
      if (isBox(anchor)) anchor = outOfLastBlock(anchor);
      if (!anchor || anchor.tagName !== 'BR') return undefined;
      anchor = anchor.previousElementSibling;
    }
    if (isBox(anchor)) anchor = outOfLastBlock(anchor);
    return (anchor ? anchor.tagName : '') === growth.anchorTag ? anchor : undefined;
  };

  // The tails are decoded by the browser's own windows-1252 decoder, the one that reads the
  // served page (its header names that set), and parsed by its own parser in the context of
  // the body.
  const parseTail = (body, base64) => {
    const range = document.createRange();
    range.selectNodeContents(body);
    const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
    return range.createContextualFragment(new TextDecoder('windows-1252').decode(bytes));
  };

  // Whether the live runs after the anchor are what the shown tail makes of them. Where the
  // tails start inside the text after the anchor, the live text there is its text before
  // the restart, then the shown tail's.
  const tailMatches = (live, was, withinText) => {
    if (live.length !== was.length) return false;
    for (let i = 0; i < live.length; ++i) {
      const ok = i === 0 && withinText ? live[0].isText && endsWith(live[0], was[0].text) :
                                         sameRun(live[i], was[i]);
      if (!ok) return false;
    }
    return true;
  };

  // The live text run, which ends with oldText, ends with text instead; an addition to
  // what was there is appended, which keeps a selection in it.
  const replaceRunEnd = (run, oldText, text) => {
    const nodes = run.nodes;
    if (text.startsWith(oldText)) {
      nodes[nodes.length - 1].appendData(text.slice(oldText.length));
      return;
    }
    let rest = oldText.length;
    let last = nodes[0];
    for (let i = nodes.length - 1; i >= 0; --i) {
      const node = nodes[i], take = Math.min(node.length, rest);
      node.deleteData(node.length - take, take);
      rest -= take;
      if (!node.length && i > 0) {
        node.remove();
      } else if (!rest) {
        last = node;
        break;
      }
    }
    last.appendData(text);
  };

  // The live runs become the next tail's: those that stay as they are are kept, a text that
  // grew grows, the rest is replaced.
  const applyTail = (body, live, was, next) => {
    let kept = 0;
    while (kept < was.length && kept < next.length && sameParsed(was[kept], next[kept])) ++kept;
    if (kept < was.length && kept < next.length && was[kept].isText && next[kept].isText) {
      replaceRunEnd(live[kept], was[kept].text, next[kept].text);
      ++kept;
    }
    for (let i = kept; i < live.length; ++i) for (const node of live[i].nodes) node.remove();
    body.append(...next.slice(kept).flatMap(run => run.nodes));
  };

  // The fields are among the body's first elements, before the text: as a fresh load
  // leaves them.
  const resetFields = (body, headElements) => {
    let element = body.firstElementChild;
    for (let i = 0; element && i < headElements; ++i, element = element.nextElementSibling)
      if (element.tagName === 'INPUT' && element.value !== element.defaultValue)
        element.value = element.defaultValue;
    const focus = document.activeElement;
    if (focus && focus.tagName === 'INPUT') focus.blur();
  };

  window.scrivetGrow = growth => {
    const body = document.body;
    if (!body || body.parentNode !== document.documentElement) return {grown: false};
    const view = document.scrollingElement;
    let top = view.scrollTop;
    const left = view.scrollLeft;
    const follow = scrivetEndInView().inView;
    if (growth.dropLines || growth.dropText) {
      // What was in view stays in view: the lines above it went.
      const height = view.scrollHeight;
      if (growth.dropLines && !dropLines(body, growth)) return {grown: false};
      if (growth.dropText && !dropText(body, growth)) return {grown: false};
      scrivetCollectSoon();
      if (!follow) top = Math.max(0, top - (height - view.scrollHeight));
    }
    const anchor = anchorOf(body, growth);
    if (anchor === undefined) return {grown: false};
    const after = [];
    for (let node = anchor ? anchor.nextSibling : body.firstChild; node; node = node.nextSibling)
      after.push(node);
    const live = runsOf(after, false);
    const was = runsOf(parseTail(body, growth.shownTail).childNodes, true);
    const next = runsOf(parseTail(body, growth.nextTail).childNodes, true);
    // Inside the text, a tail that starts with an element starts after an empty text.
    if (growth.withinText) {
      if (!was.length || !was[0].isText) was.unshift(emptyText());
      if (!next.length || !next[0].isText) next.unshift(emptyText());
    }
    if (!tailMatches(live, was, growth.withinText)) return {grown: false};

    applyTail(body, live, was, next);
    resetFields(body, growth.headElements);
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
