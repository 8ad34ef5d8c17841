// SPDX-License-Identifier: MIT
// What a blank is and how letters fold on the page, for finding and printing alike (the
// earlier printouts' search, printouts/PrintoutSearch, reads files the same way). Put
// before the scripts that use it; a var, since the page of a print runs both.
var scrivetText = {
  // The blank the report writes for every blank the device sent: never wrapped nor
  // collapsed on the screen.
  written: /\u00a0/g,
  // A run of white space as the screen collapses it into one blank.
  collapsed: /[ \t\n\r\f]+/g,
  // One blank within a line, as the reader sees it: a written blank, a tab and the like.
  // A line feed is none: lines are broken by <br>.
  inLine: /[\u00a0\t\r\f]/g,
  // A run of blanks as typed: any white space, a no-break space.
  typed: /[\s\u00a0]+/g,
  // Letters in either case are the same. The folded text keeps the length of the
  // original (a letter whose lower case is longer stays as it is), so that offsets in it
  // are those of the page.
  lower: text => {
    const folded = text.toLowerCase();
    if (folded.length === text.length) return folded;
    let kept = '';
    for (const c of text) {
      const l = c.toLowerCase();
      kept += l.length === c.length ? l : c;
    }
    return kept;
  },
};
