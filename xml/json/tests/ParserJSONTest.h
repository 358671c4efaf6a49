// The fixture of the parser's tests, shared by the files that hold them
// (test_ParserJSON.cpp, test_ParserJSONFils.cpp): one class, so that their
// tests make one suite.
#pragma once
#include "xml/json/tests/JSONTestOutils.h"

class ParserJSON : public JSONTest {};
