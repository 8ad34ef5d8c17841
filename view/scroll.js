// SPDX-License-Identifier: MIT
// Scroll anchoring looks for the first node in view on every layout; at the end of a long
// printout that walks every line above it. The view keeps its place itself, and the page
// only ever grows at its end, so anchoring has nothing to keep. The sheet is adopted, not
// part of the markup, and changes nothing that is drawn.
(() => {
  const sheet = new CSSStyleSheet();
  sheet.replaceSync('html, body { overflow-anchor: none; }');
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
})();

// Answers {inView}: whether the end of the page is in view, the one rule for following
// the end; height: the view's to count with, if not the one it has now.
window.scrivetEndInView = ({height} = {}) => {
  const view = document.scrollingElement;
  const seen = height || (view && view.clientHeight);
  return {inView: !!view && view.scrollTop + seen >= view.scrollHeight - 2};
};

window.scrivetScrollToEnd = () => {
  const view = document.scrollingElement;
  if (view) view.scrollTop = view.scrollHeight;
};

// A view that follows the end goes on following it when it gets lower or zooms: the find
// bar opening below it, the window made smaller.
(() => {
  let atEnd = false, height = 0;
  const measure = () => {
    atEnd = scrivetEndInView().inView;
    height = document.scrollingElement ? document.scrollingElement.clientHeight : 0;
  };
  // A scroll's event can come after the view got lower and before its resize event: where
  // the view stands was reached at the height it had, and counts at that height.
  const scrolled = () => {
    const view = document.scrollingElement;
    if (view && height && view.clientHeight !== height)
      atEnd = scrivetEndInView({height}).inView;
    else
      measure();
  };
  addEventListener('DOMContentLoaded', measure);
  addEventListener('scroll', scrolled, {passive: true});
  addEventListener('resize', () => {
    if (atEnd) scrivetScrollToEnd();
    measure();
  });
})();

// A long page loaded, resized or zoomed, or one that let go of its oldest lines, leaves its
// old layout, parse or lines behind as garbage, about as much again as the page, which the
// engine collects late: one collection once things have settled gives it back (the view
// starts the engine with gc exposed).
(() => {
  let timer = 0;
  window.scrivetCollectSoon = () => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      if (typeof gc === 'function') gc();
    }, 1500);
  };
  addEventListener('load', scrivetCollectSoon);
  addEventListener('resize', scrivetCollectSoon);
})();
