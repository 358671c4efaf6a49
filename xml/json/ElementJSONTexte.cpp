// The element's JSON text through the module's JSON writer.
#include "xml/json/ElementJSON.h"

bool CElementJSON::vbGetJSON(CXYString<char>&, CXError*) {
    // No writer in this build yet: nothing is written.
    return false;
}
