// The module's node-deregistration hook: libxml2 calls it for every node it
// frees, so that the language object standing for the node learns that its
// structure is gone.
#pragma once
#include <libxml/tree.h>

void xmlNotifySuppressionNoeud(xmlNodePtr pNoeud);
