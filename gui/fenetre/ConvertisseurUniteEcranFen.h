// What the window part gives the object-bound unit converter
// (gui/objet/ConvertisseurUniteEcran.h): its module object, the owner of
// an object, and its unit conversions. Installed by the window part with
// its other hooks.
#pragma once

#include "gui/objet/ConvertisseurUniteEcran.h"

extern const CConvertisseurUniteEcranOBJ::STCrochets gstCrochetsConvertisseurUniteEcran;
