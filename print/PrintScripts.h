// SPDX-License-Identifier: MIT
#pragma once
// What a print runs in its pages: the page scripts, which the view owns and this library
// does not know. The field functions are in every page of the profile a print is made
// with; the script for paper goes only into the print's own page.
#include <QString>
#include <QStringList>
#include <QWebEngineScript>

class QVariant;

class TPrintScripts {
public:
    // Installed only into a print's own page: lays the page out for paper.
    virtual QWebEngineScript PaperScript() const = 0;
    // The call that answers the values of every input field of a page, in document order.
    virtual QString ReadFieldsCall() const = 0;
    // The call that fills a page's input fields, in document order, with values.
    virtual QString FillFieldsCall(const QStringList &values) const = 0;
    // The call that answers the values of the fields with ids ("" for a missing one).
    virtual QString FieldValuesCall(const QStringList &ids) const = 0;
    // The values an answer of ReadFieldsCall or FieldValuesCall carries; none (with a
    // warning) when it is not such an answer.
    virtual QStringList FieldValues(const QVariant &answer) const = 0;

protected:
    ~TPrintScripts() = default;
};
