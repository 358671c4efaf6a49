// The linear symbologies of the module by bar-code type.
#pragma once
#include "barcodes/symbologie/CodeBarreBase.h"

// A new symbology of a linear type (1-6, 10, 14, 15, 17, 19, 20); null for any other type.
CCodeBarreBase* pclCreeSymbologieLineaire(int eType, CReglagesCodeBarre* pclCodeBarre);
