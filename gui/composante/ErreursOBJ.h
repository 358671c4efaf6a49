// The GUI module's error codes (module 1); their texts are in
// gui/messages.txt, their definitions in InformationOBJ.cpp.
#pragma once

enum : unsigned {
    OBJERR_MEMOIRE = 10027,          // memory ran out during a language call
    OBJERR_APPLICATION_QT = 10998,   // Qt already runs an application that cannot host widgets
    OBJERR_NON_DISPONIBLE = 10999,   // a language element the module does not carry yet
};
