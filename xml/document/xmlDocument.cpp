#include "xml/document/xmlDocument.h"

// The language objects of nodes, attributes and namespaces hang on _private;
// until they exist no structure carries one, and there is nobody to tell.
void xmlNotifySuppressionNoeud(xmlNodePtr) {}
