// The block scalars of a YAML text ("|" literal, ">" folded), read from the
// source as the YAML 1.2 grammar reads them: the header's chomping and
// indentation indicators, the content indentation found from the first
// non-empty line (any indentation at the top of a document, column 0
// included), the folding of lines and the chomping of the trailing breaks.
// The reader uses it where the parsing library reads these scalars wrongly.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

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

// The plain scalar of a flow collection that begins at byte i: to a flow
// indicator, ": ", " #" or a comment line, its line breaks folded as in a
// quoted scalar.
std::string YAML_sLitScalaireSimpleFlux(const char* p, size_t n, size_t i);

// The text handed to the parsing library, of the same length and offsets as
// the source: inside flow collections, line breaks and comments become
// spaces (the library reads neither a key over several lines nor a colon on
// the next line) and a plain scalar that begins with "?" or ":" begins with
// "x" (the library takes these for indicators). tabFlux receives, for each
// byte, whether it lies inside a flow collection.
std::string YAML_sTexteBibliotheque(const char* p, size_t n, std::vector<bool>& tabFlux);
