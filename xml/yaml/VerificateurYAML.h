// The checks the reader runs over a YAML text before the parsing library:
// the forms that the YAML 1.2 grammar refuses and the library lets through
// (an unterminated quoted scalar, an empty entry of a flow collection, a
// comment glued to a quoted scalar or a flow collection, content after a
// document end marker, a directive with no document, tabs as indentation,
// properties before a block sequence entry or given twice, a line of a
// block mapping that is no key).
#pragma once
#include <cstddef>

#include "xml/yaml/LecteurYAML.h"

// True when none of these forms is found in [p, p + n); otherwise false,
// with the first fault and its position in clErreur.
bool YAML_bVerifie(const char* p, size_t n, SErreurYAML& clErreur);

// The line and column (from 1) of byte i of [p, p + n), into clErreur.
void YAML_PositionErreur(const char* p, size_t n, size_t i, SErreurYAML& clErreur);
