// Turns the live document of the shown page into the next page's, where the next page is
// the shown one grown at the end of its body. The view hands over, as one object:
//   anchorTag      the tag name of the element the parse restarts behind, "" for the
//                  start of the body;
//   elementsAfter  how many "<br>" of the shown page follow that anchor;
//   shownTail, nextTail  both pages from the restart to their end, in base64;
//   headElements   the elements of the body before its text, among them the fields.
// It first checks that the document's tail is what the shown bytes make of it and changes
// nothing when it is not. It keeps the nodes that stay as they are (and so a selection in
// them), resets the fields as a fresh load leaves them, and keeps the end of the page in
// view when it was in view.
// Answers {grown}: false when nothing was changed.
window.scrivetGrow = growth => {
  // The tails are decoded by the browser's own windows-1252 decoder, the one that reads the
  // served page (its header names that set), and parsed by its own parser in the context of
  // the body.
  const decoder = new TextDecoder('windows-1252');
  const body = document.body;
  if (!body || body.parentNode !== document.documentElement)
    return {grown: false};
  let anchor = body.lastElementChild;
  for (let i = 0; i < growth.elementsAfter; ++i) {
    if (!anchor || anchor.tagName !== 'BR') return {grown: false};
    anchor = anchor.previousElementSibling;
  }
  if ((anchor ? anchor.tagName : '') !== growth.anchorTag)
    return {grown: false};
  const range = document.createRange();
  range.selectNodeContents(body);
  const parse = text =>
    range.createContextualFragment(decoder.decode(Uint8Array.from(atob(text), c => c.charCodeAt(0))));
  const live = [];
  for (let node = anchor ? anchor.nextSibling : body.firstChild; node; node = node.nextSibling)
    live.push(node);
  const was = parse(growth.shownTail).childNodes;
  if (was.length !== live.length) return {grown: false};
  for (let i = 0; i < live.length; ++i)
    if (!live[i].isEqualNode(was[i])) return {grown: false};

  const view = document.scrollingElement;
  const top = view.scrollTop, left = view.scrollLeft;
  const follow = scrivetEndInView().inView;
  const next = parse(growth.nextTail);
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

  if (follow) {
    scrivetScrollToEnd();
  } else {
    if (view.scrollTop !== top) view.scrollTop = top;
    if (view.scrollLeft !== left) view.scrollLeft = left;
  }
  return {grown: true};
};

