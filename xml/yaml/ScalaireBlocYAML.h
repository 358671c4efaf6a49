// The block scalars of a YAML text ("|" literal, ">" folded), read from the
// source as the YAML 1.2 grammar reads them: the header's chomping and
// indentation indicators, the content indentation found from the first
// non-empty line (any indentation at the top of a document, column 0
// included), the folding of lines and the chomping of the trailing breaks.
// The reader uses it where the parsing library reads these scalars wrongly.
#pragma once
#include <cstddef>
#include <string>

// The block scalar whose indicator stands at byte i of [p, p + n); nParent
// is the indentation of the node that holds it (-1 at the top of a
// document). Gives its text and the start of the line that ends it; false
// when the header is malformed (nFin is then the position of the fault).
bool YAML_bLitScalaireBloc(const char* p, size_t n, size_t i, int nParent, std::string& sValeur, size_t& nFin);

// The quoted scalar (single or double) whose opening quote stands at byte i:
// its text with escapes read and line breaks folded (a break between two
// lines gives a space, each empty line between them a line feed; the
// blanks around a break are dropped, an escaped break joins the lines).
// nFin: the closing quote. False when it has no closing quote.
bool YAML_bLitScalaireCite(const char* p, size_t n, size_t i, std::string& sValeur, size_t& nFin);
