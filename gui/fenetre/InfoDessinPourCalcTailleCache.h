// A drawing context for measuring texts and frames of an object without a
// widget: its painter is the object's size-measuring painter (the
// application object's, kept for its life), or none without an
// application object.
#pragma once
#include "gui/draw/InfoDessin.h"

class CFenCommun;

class CInfoDessinPourCalcTaille_Cache : public CInfoDessin {
public:
    // The object's measuring painter, used as it is (not counted).
    explicit CInfoDessinPourCalcTaille_Cache(CFenCommun* pclObjet);
};
