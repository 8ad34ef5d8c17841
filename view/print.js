// SPDX-License-Identifier: MIT
// Paper for the page, installed only into the pages that print: a line wider than the
// sheet goes on on the next printed line instead of being cut at its edge. The screen
// writes every blank as a no-break space, which never wraps; here they become spaces
// that wrap, kept as many as there are, and a word wider than the sheet is broken. What
// the screen collapses (tabs and the like, runs of them) stays one blank.
addEventListener('DOMContentLoaded', () => {
  const walker = document.createTreeWalker(document.body || document.documentElement,
                                           NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const wrapping =
        node.data.replace(scrivetText.collapsed, ' ').replace(scrivetText.written, ' ');
    if (wrapping !== node.data) node.data = wrapping;
  }
  const sheet = new CSSStyleSheet();
  sheet.replaceSync('body { white-space: pre-wrap; overflow-wrap: anywhere; }');
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
});
