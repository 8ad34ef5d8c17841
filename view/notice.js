// SPDX-License-Identifier: MIT
// The line above the page that says what of the printout the page does not hold (the
// earlier lines of a long report, or the other parts of an earlier printout). Generated
// content of the body: in none of the page's text, so never selected, copied, found, nor
// printed (prints are pages of their own).
(() => {
  const sheet = new CSSStyleSheet();
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
  let shown = '';
  const draw = text => {
    shown = text;
    sheet.replaceSync(!text ? '' : `body::before {
        content: ${JSON.stringify(text)}; display: block; white-space: normal;
        margin-bottom: 0.6em; padding: 0.2em 0.4em; border-bottom: 1px solid #999;
        color: #333; background: #f2f2f2; font-style: italic; }`);
  };
  // Answers {}. The text the page has already (the view tells every new document) changes
  // nothing.
  window.scrivetNotice = ({text}) => {
    if (text === shown) return {};
    // A view that follows the end goes on following it as the line above comes or goes.
    const follow = document.readyState !== 'loading' && scrivetEndInView().inView;
    draw(text);
    if (follow) scrivetScrollToEnd();
    return {};
  };
  // The view's text for a document it loads (scrivetNoticeText, from a script of the page's
  // that may run before or after this one), drawn before the page's text is parsed: drawn
  // once the page has loaded, it would style the whole page again.
  if (window.scrivetNoticeText) draw(window.scrivetNoticeText);
})();
