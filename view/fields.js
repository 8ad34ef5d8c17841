// SPDX-License-Identifier: MIT
// The input fields of a page, for a print: installed into every page of the view, so that
// what was typed into the page on screen can be read and filled into the page that prints.
// Each function takes one object and answers one.

// Answers {values}: the value of every field, in document order.
window.scrivetReadFields = () =>
    ({values: Array.from(document.querySelectorAll('input'), field => field.value)});

// Fills the fields, in document order, with {values}; the fields beyond them stay.
window.scrivetFillFields = ({values}) => {
  document.querySelectorAll('input').forEach((field, i) => {
    if (i < values.length) field.value = values[i];
  });
  return {};
};

// Answers {values}: the value of the field of each of {ids}, '' for a missing one.
window.scrivetFieldValues = ({ids}) => ({
  values: ids.map(id => {
    const field = document.getElementById(id);
    return field ? field.value : '';
  })
});
