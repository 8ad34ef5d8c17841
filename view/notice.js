// SPDX-License-Identifier: MIT
// The line above the page that says what of the printout the page does not hold (the
// earlier lines of a long report, or the other parts of an earlier printout). Generated
// content of the body: in none of the page's text, so never selected, copied, found, nor
// printed (prints are pages of their own).
(() => {
  const sheet = new CSSStyleSheet();
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
  // Answers {}.
  window.scrivetNotice = ({text}) => {
    // A view that follows the end goes on following it as the line above comes or goes.
    const follow = scrivetEndInView().inView;
    sheet.replaceSync(!text ? '' : `body::before {
        content: ${JSON.stringify(text)}; display: block; white-space: normal;
        margin-bottom: 0.6em; padding: 0.2em 0.4em; border-bottom: 1px solid #999;
        color: #333; background: #f2f2f2; font-style: italic; }`);
    if (follow) scrivetScrollToEnd();
    return {};
  };
})();
