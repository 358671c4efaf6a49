// The drawing context of the bar-code module: the library shop handed to the
// module and the painter module's main object, asked once.
#pragma once

class CXError;
class ILibShop;
class IMainPnt;

class CInfoDessin {
public:
    // The library shop handed to the module at its initialisation (null before).
    static ILibShop* __s_piGetLibShop();
    // The painter ("MainPnt", proxy 47 of module 61), asked once and kept;
    // null when there is none, with message 6198 added to the error when
    // one is given.
    static IMainPnt* __s_piGetMainPnt(CXError* pclErreur);
    // Every rectangle is drawn in this module.
    static bool bRectVisible(const void*) { return true; }
    // Forgets the painter (the module's last stop, tests).
    static void __s_Oublie();
};
