// SPDX-License-Identifier: MIT
// What a screen reader needs of a page, set on the live document without a change to its
// markup or to what prints: a title and a language, names for the header's fields (the
// captions beside them), no Tab stop on the read-only rule line, which only draws a line, and
// the body a log, so that the lines a growth adds are announced as they come.
// scrivetAccess = {title, lang, fields: {id: name}, rule: {id, name}} stands before this source.
// Run at the document's creation: the language goes on the root element as soon as the
// parser makes it, before the page's text follows, since changing it afterwards styles and
// lays out the whole page again (a reopened 4 MiB printout: some 250 MB more and 2 s
// longer); the rest once the document is ready.
(() => {
  const setLang = () => {
    document.documentElement.lang = scrivetAccess.lang;
  };
  if (document.documentElement) {
    setLang();
  } else {
    const watch = new MutationObserver(() => {
      if (!document.documentElement) return;
      watch.disconnect();
      setLang();
    });
    watch.observe(document, {childList: true});
  }
  const apply = () => {
    if (!document.title) document.title = scrivetAccess.title;
    if (document.documentElement.lang !== scrivetAccess.lang) setLang();
    const body = document.body;
    if (body) {
      body.setAttribute('role', 'log');
      body.setAttribute('aria-live', 'polite');
      body.setAttribute('aria-label', scrivetAccess.title);
    }
    for (const [id, name] of Object.entries(scrivetAccess.fields)) {
      const field = document.getElementById(id);
      if (field) field.setAttribute('aria-label', name);
    }
    const rule = document.getElementById(scrivetAccess.rule.id);
    if (rule) {
      rule.tabIndex = -1;
      rule.setAttribute('aria-label', scrivetAccess.rule.name);
    }
  };
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', apply, {once: true});
  else
    apply();
})();
