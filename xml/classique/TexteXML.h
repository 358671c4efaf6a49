// The functions on XML written as plain text: extracting an element's text
// by its tag, and the replacements between text and escaped XML.
#pragma once
#include <string>

namespace kvxmlc {

// The text of the nOccurrence-th element of that tag (from 1); empty when
// there are fewer, for an empty element, or when the element is not closed.
// nOptions bit 0x10 ignores letter case in the search. The first closing tag
// after the opening one ends the text (nested elements of the same name are
// not matched). The caller checks that nOccurrence is at least 1.
std::wstring XMLExtraitChaine(const std::wstring& sTexte, const std::wstring& sBalise, int nOccurrence,
                              unsigned nOptions);
// "&", "'", the double quote, "<" and ">" escaped, in that order.
std::wstring TexteVersXML(const std::wstring& s);
// One pass of replacements back to text (the order decides what
// "&amp;lt;" becomes: "&lt;").
std::wstring XMLVersTexte(const std::wstring& s);

}  // namespace kvxmlc
