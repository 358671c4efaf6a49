// The groupware's layer over the pages module's gate ("PageGate", proxy 19
// of component 31): the gate acquired once from the library shop, counted
// by its users and ended when the last one stops, and a few functions on
// page objects. Every reading of a page (its control tree, the walk
// contexts, the page look-up of the language layer) goes through
// gpIPageGate.
#pragma once
#include <cstdint>

class CAny;
class CXError;
class ILibShop;
class IObjetAPCodePage;
class IPageGate;
class IPageWebCommun;

using ID_OBJET = uint64_t;
using eID_FEN_TRAITEMENT = int;
using EPropriete = int;

// The gate held, or null.
extern IPageGate* gpIPageGate;
// Initialisations not yet ended.
extern int32_t gnNbInitPageGate;

// Counts one more user; the first asks the shop for the gate (slot 6: proxy
// 19, component 31, "PageGate"). True when a gate is held. An acquisition
// that fails leaves the count as it was, so the next call asks again.
bool PAGE_bInit(ILibShop* piBoutique, CXError* pclErreur);
// Counts one more user of a gate the caller already holds, and keeps it.
bool PAGE_bInit(IPageGate* piGate, CXError* pclErreur);
// Counts one user less; the last ends the gate (its slot 0) and clears it.
void PAGE_Term();

// Objects with code are read through the face every object kind shares
// (IObjetAPCodePage.h, slots 0 to 54).
// True when the object has a page object (slot 19).
bool bEstObjetPAGE(IObjetAPCodePage* piObjet);
// The common web interface of the object's page interface, kept alive by
// the object (no reference for the caller); null when there is none.
IPageWebCommun* _pIGetWebCommun_NOREF(IObjetAPCodePage* piObjet);
// The object's page interface, kept alive by the object; null when none.
IObjetAPCodePage* _pIGetColonneDeTableWeb_NOREF(IObjetAPCodePage* piObjet);
// Reads property ePropPage of the object's page object through the gate
// (slot 11) into pclValeur; the gate's answer. ePropObjet is not used for
// page objects. False without gate or page object.
bool bGetProp_MultiObjPage(IObjetAPCodePage* piObjet, EPropriete ePropObjet, EPropriete ePropPage, CAny* pclValeur,
                           CXError* pclErreur);
// True when the object of the identifier has code of the application (code
// kind 2 to 5) for the event. The object is always handed back to the gate.
bool PAGE_bPCodeAvailable(ID_OBJET nIDObjet, eID_FEN_TRAITEMENT eTraitement);
