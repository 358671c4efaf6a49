// The calling virtual machine as modules reach it (`IVM`, through the call
// record of a language call, a callback or a module object), and an
// application procedure that a module calls back (`IAppelMethode`).
//
// `IVM` is used by position: each operation that the product names sits at
// exactly its slot (counted from 0), the IVMReservedN fillers between them
// keep the positions and are never called. Operations whose position the
// product leaves open are placed once, here, in slots 0-16, which it leaves
// free: the procedure-call operations of callbacks at 0-12 and 14, the
// information request at 13, the column and value arguments of language
// procedure calls from SQL at 15 and 16; two more of those calls follow the
// product's table at 329 and 330, then the SQL warnings at 331 and 332, the element request at 333, the
// variables of other modules at 334 and 335, then the compiled-element request
// of windows at 336, the event code of objects at 337 to 339, the bracket of a
// module's own calls at 340 to 342, then the timer entry at 343 and the
// generic-action entry at 344, then the hold and release at 345 and 346, the
// error-handling mode at 347, the state query at 348, the project information
// at 349, the module objects at 350, the mode query at 351, the character
// set at 352, the components at 353 and 354, the libraries embedded in
// modules at 355, the language information at 356, the run-time error
// display at 357, the query descriptions at 358 and the database context of
// the code about to run at 359, the code contexts of windows at 360 to 370, then the test of refused
// window openings at 371, the current data-context object at 372, the start
// and end of event code at 373 and 374, the object the code runs for at
// 375, the older element loading call at 376, the current thread's
// execution context at 377 and 378, the used window's name at 379 and the
// call frame with its current child-window object at 380 to 382, and the
// code sub-context of a super-control at 383, the data-context sharing
// test at 384, the returned value at 385, the creation check at 386, the bracket of Multitache's wait at
// 387 and 388, the stop of the application at 389 and the object of a full
// name at 390, and the menu handler of options at 391, then the telemetry at
// 392 to 394 (base/abi/ITelemetrieVM.h), the chart module's drawing
// permission and run-time warnings at 395 and 396, the procedures of a collection,
// the pointer parameters and the show-telemetry-results question at 400 to
// 402, the pushes of an 8-bit text and of a value by reference at 403 and
// 404, the dynamic-object sources at 405, the value arguments of language
// function calls at 406, the trace at 407 and the application's variables by
// name at 408. Every operation answers null, 0 or false unless
// the virtual machine gives it more; the virtual machine implements the
// table, modules only call it.
#pragma once
#include <cstdint>

class CAny;
class CKVBuffer;
class CKVUnknown;
class CXError;
class IAppelMethode;
class IComposantVM;
class IDescriptionRequeteKL;
class IEnregistreurTelemetrie;
class IImageLoader;
class IInfoLangue;
class IKLTableau;
class IKLVariable;
class IObjetAPCode;
class IObjetBase;  // dynamic-object sources (slot 405)
class INQContextExtended;
class IParamTelemetrieVM;
class IVM;
class IVMData;
struct STKLAppel;
struct STRequeteElementVM;
struct STVMDataRequeteFichier;

// The resource of a module that holds a library of windows and procedures
// (IVM 355): the module's handle, its resource type ("RT_KVL"), number and
// information record.
struct STRessourceBibliothequeVM {
    void* hModule;
    const wchar_t* pszType;
    int32_t nRessource;
    int32_t nReserve;
    const void* pstInfoModule;
};
static_assert(sizeof(STRessourceBibliothequeVM) == 32);

// The project information the virtual machine hands out (IVM 349). Order
// chosen once, here.
class IInfoProjetVM {
public:
    // 0: the version of the record (the animation entry exists above 2, the
    // translation switch counts above 9).
    virtual int nGetVersion() = 0;
    // 1: whether open windows follow a change of language.
    virtual int bTraduitFenetresOuvertes() = 0;
    // 2: the project's animation settings (the GUI module hands 0).
    virtual void InitParamAnimation(int n) = 0;

protected:
    ~IInfoProjetVM() = default;
};

// A component (a compiled library of the application) as the virtual
// machine describes it (IVM 353, 354); it lives as long as the virtual
// machine. Order chosen once, here.
class IComposantVM {
public:
    // 0: whether that virtual machine runs this component's code.
    virtual int bEstMaVM(IVM* piVM) = 0;
    // 1: the component that includes this one, or null.
    virtual IComposantVM* piGetComposantParent() = 0;

protected:
    ~IComposantVM() = default;
};

// The virtual machine's current data-context object (IVM 372): its kind
// (2: a window's data context, which the next window opened takes) and
// that context (not counted). Order chosen once, here.
class IObjetContexteVM {
public:
    virtual int nGetGenre() = 0;
    virtual INQContextExtended* piGetContexte() = 0;

protected:
    ~IObjetContexteVM() = default;
};

// The virtual machine's persistence store (IVM 370), not counted, living
// as long as the machine: blocks of saving or restoring a window's values
// (0x30004 saving, 0x30005 restoring), opened with the window's name, that
// value and its persistence path. Order chosen once, here.
class IStockPersistanceVM {
public:
    virtual void OuvreBloc(const wchar_t* pszNom, uint32_t nValeur, const wchar_t* pszChemin) = 0;
    virtual void FermeBloc() = 0;

protected:
    ~IStockPersistanceVM() = default;
};

#define KV_VM_R(n) virtual void IVMReserved##n() {}
#define KV_VM_R10(d)                                                                                  \
    KV_VM_R(d##0) KV_VM_R(d##1) KV_VM_R(d##2) KV_VM_R(d##3) KV_VM_R(d##4) KV_VM_R(d##5) KV_VM_R(d##6) \
        KV_VM_R(d##7) KV_VM_R(d##8) KV_VM_R(d##9)

// The description of a language variable that slot 206 makes: 48 bytes,
// its size first; the other words stay 0.
struct STDescriptionVariableVM {
    uint32_t nTaille = 48;
    uint32_t nReserve0 = 0;
    // The language type's name (wide): the name of a structure type, or of
    // the element structure of an array of structures.
    const wchar_t* pszNomType = nullptr;
    // The language type code: 0 for a structure given by name, the item type
    // for an array of simple values.
    int32_t nType = 0;
    uint32_t nReserve1 = 0;
    // Receives the new variable (an object-base value).
    CAny* pclVariable = nullptr;
    // 1 for an array.
    int32_t bTableau = 0;
    uint32_t nReserve2[3] = {0, 0, 0};
};
static_assert(sizeof(STDescriptionVariableVM) == 48);

class IVM {
public:
    // What slot 244 calls back for each element of the application.
    class IEnumerationElement {
    public:
        virtual int vnGetVersionIEnumerationElement() = 0;
        virtual int vbEnumereElement(const wchar_t* pszElement, const wchar_t* pszFenetre, unsigned nOptions) = 0;

    protected:
        ~IEnumerationElement() = default;
    };

    // 0: finds the application procedure `pszNom` (pReserve is null); the
    // answer carries one reference for the caller; null when there is none.
    virtual IAppelMethode* piTrouveProcedure(const wchar_t* pszNom, void* pReserve, CXError* pclErreur) {
        return nullptr;
    }
    // 1: pushes a text parameter of the prepared procedure call.
    virtual int bEmpileChaine(const wchar_t* psz, CXError* pclErreur) { return 0; }
    // 2: pushes a text parameter through the second string form ("_Cur").
    virtual int bEmpileChaine_Cur(const wchar_t* psz, CXError* pclErreur) { return 0; }
    // 3: pushes an integer parameter.
    virtual int bEmpileEntier(int n, CXError* pclErreur) { return 0; }
    // 4: pushes a value parameter (copied during the call).
    virtual int bEmpileAny(const CAny* pclValeur, CXError* pclErreur) { return 0; }
    // 5: pushes a control or window object.
    virtual int bEmpileChamp(IObjetAPCode* piChamp, CXError* pclErreur) { return 0; }
    // 6: pushes an array.
    virtual int bEmpileTableau(IKLTableau* piTableau, CXError* pclErreur) { return 0; }
    // 7: the object on whose behalf the procedure call is made.
    virtual int bSetCallingObject(IObjetAPCode* piObjet, CXError* pclErreur) { return 0; }
    // 8: prepares the procedure call whose parameters were pushed.
    virtual void PrepareAppel() {}
    // 9: where the procedure call stores its return value.
    virtual void SetResultatAppel(CAny* pclResultat) {}
    // 10: drops the last n parameters pushed (a cancelled call).
    virtual void DepileParametres(int nNbParametre) {}
    // 11: hands back a virtual machine obtained for one call.
    virtual void LibereVMPourAppel() {}
    // 12: a thread's virtual machine gets ready for a new call.
    virtual void PrepareNouvelAppel() {}
    // 13: information request. Code 13: the running code's label (item 1, a wide
    // text), name (item 2) or line (item 3); code 14 (item 0): the current output
    // interface, or null; code 15 (item 0, placed once): the string mode of the
    // application (1 and 2 ANSI compatibility, 3 Unicode); code 8 (item 2,
    // placed once): the key of the virtual machine's services, which the
    // library shop's keyed query takes (ILibShop slot 7), 0 when it has none.
    virtual intptr_t nGetInfo(int nInfo, int nItem, IVM* piVM) { return 0; }
    static constexpr int INFO_SERVICES = 8;
    static constexpr int INFO_SORTIE = 14;
    static constexpr int INFO_MODE_CHAINE = 15;
    // 14: a virtual machine reserved for a thread, for the procedure `pszNom`;
    // the procedure found is stored in *ppiProcedure (with one reference).
    virtual IVM* piGetVMThread(int eKind, const wchar_t* pszNom, IAppelMethode** ppiProcedure,
                               CXError* pclErreur) { return nullptr; }
    // 15: pushes a column argument for 67: an item's handle for the virtual
    // machine and its array index (1-based, -1 for none), so the procedure
    // sees the column of the current record.
    virtual int bEmpileColonne(void* hRubrique, int nIndice) { return 0; }
    // 16: pushes a value argument for 67 (value, 0, 0).
    virtual int bEmpileValeur(const CAny* pclValeur, int n1, int n2) { return 0; }
    // 17: the current language number.
    virtual int nGetLangueCourante() { return 0; }
    // 18-66
    KV_VM_R(18) KV_VM_R(19) KV_VM_R10(2) KV_VM_R10(3) KV_VM_R10(4) KV_VM_R10(5) KV_VM_R(60) KV_VM_R(61)
    KV_VM_R(62) KV_VM_R(63) KV_VM_R(64) KV_VM_R(65) KV_VM_R(66)
    // 67: calls language function nFonction of component nComposante (8: the
    // virtual machine's own built-ins) with the nNbArgument arguments pushed by
    // 149/230 (or 15/16); the result goes to the value given by 328. True when
    // it ran. A procedure resolved for SQL passes its syntax number as the
    // third argument (0 for the language functions).
    virtual int bAppelleFonction(int nComposante, int nFonction, int nZero, int nNbArgument,
                                 CXError* pclErreur) { return 0; }
    // 68-95
    KV_VM_R(68) KV_VM_R(69) KV_VM_R10(7) KV_VM_R10(8) KV_VM_R(90) KV_VM_R(91) KV_VM_R(92) KV_VM_R(93) KV_VM_R(94)
    KV_VM_R(95)
    // 96: a question to the virtual machine by number (the groupware asks 1
    // before reading an LDAP address and relies only on the answer 0).
    virtual int nQuestionVM(int nQuestion) { return 0; }
    // 97-108
    KV_VM_R(97) KV_VM_R(98) KV_VM_R(99) KV_VM_R(100) KV_VM_R(101) KV_VM_R(102)
    KV_VM_R(103) KV_VM_R(104) KV_VM_R(105) KV_VM_R(106) KV_VM_R(107) KV_VM_R(108)
    // 109: notification (a context, 0, 0).
    virtual int nNotifie(void* pContexte, int n1, int n2) { return 0; }
    // 110-121
    KV_VM_R10(11) KV_VM_R(120) KV_VM_R(121)
    // 122: the data interface.
    virtual IVMData* piGetVMData() { return nullptr; }
    // 123-124
    KV_VM_R(123) KV_VM_R(124)
    // 125: the parent window handle.
    virtual void* hGetFenetreParent() { return nullptr; }
    // 126: whether 1-based argument n of the call counts as absent.
    virtual int bArgumentAbsent(int nArgument, uint32_t nIdAppel) { return 0; }
    // 127-132
    KV_VM_R(127) KV_VM_R(128) KV_VM_R(129) KV_VM_R(130) KV_VM_R(131) KV_VM_R(132)
    // 133: hands a call's result back (call identifier, address of the value,
    // result code); the value is copied during the call.
    virtual int nStockeResultat(uint32_t nSlot, const void* pValeur, int nCode) { return 0; }
    // 134-148
    KV_VM_R(134) KV_VM_R(135) KV_VM_R(136) KV_VM_R(137) KV_VM_R(138) KV_VM_R(139) KV_VM_R(140) KV_VM_R(141)
    KV_VM_R(142) KV_VM_R(143) KV_VM_R(144) KV_VM_R(145) KV_VM_R(146) KV_VM_R(147) KV_VM_R(148)
    // 149: pushes a wide-text argument for 67.
    virtual int bEmpileArgumentW(const wchar_t* psz) { return 0; }
    // 150-159
    KV_VM_R10(15)
    // 160: the current page context, or null.
    virtual void* piGetContextePage() { return nullptr; }
    // 161-172
    KV_VM_R(161) KV_VM_R(162) KV_VM_R(163) KV_VM_R(164) KV_VM_R(165) KV_VM_R(166) KV_VM_R(167) KV_VM_R(168)
    KV_VM_R(169) KV_VM_R(170) KV_VM_R(171) KV_VM_R(172)
    // 173: the current database context.
    virtual INQContextExtended* piGetContexteBase(CXError* pclErreur) { return nullptr; }
    // 174-180
    KV_VM_R(174) KV_VM_R(175) KV_VM_R(176) KV_VM_R(177) KV_VM_R(178) KV_VM_R(179) KV_VM_R(180)
    // 181: a property getter hands its value back (context, value, type code).
    virtual int nRenvoieValeurPropriete(void* pContexte, const void* pValeur, int nCode) { return 0; }
    // 182-190
    KV_VM_R(182) KV_VM_R(183) KV_VM_R(184) KV_VM_R(185) KV_VM_R(186) KV_VM_R(187) KV_VM_R(188) KV_VM_R(189)
    KV_VM_R(190)
    // 191: the print-preview service (argument 0).
    virtual void* piGetApercu(int n) { return nullptr; }
    // 192-195
    KV_VM_R(192) KV_VM_R(193) KV_VM_R(194) KV_VM_R(195)
    // 196: a new empty language array (argument 0).
    virtual IKLTableau* piNouveauTableau(int n) { return nullptr; }
    // 197-204
    KV_VM_R(197) KV_VM_R(198) KV_VM_R(199) KV_VM_R(200) KV_VM_R(201) KV_VM_R(202) KV_VM_R(203) KV_VM_R(204)
    // 205: assigns a language value to a variable, members matched by name.
    virtual int bAffecteVariable(CAny* pclDestination, const CAny* pclSource, CXError* pclErreur) { return 0; }
    // 206: makes a language variable from a 48-byte description
    // (STDescriptionVariableVM: its size, type name, type code, the
    // receiving CAny*, array flag).
    virtual int bCreeVariable(const void* pDescription, CXError* pclErreur) { return 0; }
    // 207: a new language object of a type, null on failure.
    virtual void* piCreeObjet(void* piType, CXError* pclErreur) { return nullptr; }
    // 208: the loader of the application's images, which also hands the
    // bytes of image memos to the painter's images (IImageKL.h); not counted,
    // it lives as long as the virtual machine. Placed once, here.
    virtual IImageLoader* piGetImageLoader() { return nullptr; }
    // 209-210
    KV_VM_R(209) KV_VM_R(210)
    // 211: reads argument n (1-based) of the running language function into a
    // value, given the call context's word; false on failure.
    virtual int bLitArgument(int nArgument, uint32_t nMotContexte, CAny* pclValeur, CXError* pclErreur) { return 0; }
    // 212-229
    KV_VM_R(212) KV_VM_R(213) KV_VM_R(214) KV_VM_R(215) KV_VM_R(216) KV_VM_R(217) KV_VM_R(218) KV_VM_R(219)
    KV_VM_R10(22)
    // 230: pushes an 8-bit-text argument for 67.
    virtual int bEmpileArgumentA(const char* psz) { return 0; }
    // 231-238
    KV_VM_R(231) KV_VM_R(232) KV_VM_R(233) KV_VM_R(234) KV_VM_R(235) KV_VM_R(236) KV_VM_R(237) KV_VM_R(238)
    // 239: called before a module opens its own windows; the answer is unused.
    virtual int nAvantFenetre() { return 0; }
    // 240
    KV_VM_R(240)
    // 241: notification with an error object.
    virtual int nNotifieErreur(CXError* pclErreur) { return 0; }
    // 242-243
    KV_VM_R(242) KV_VM_R(243)
    // 244: enumerates the application's elements of a kind through a callback.
    virtual int bEnumereElement(int nGenre, IEnumerationElement* piEnumeration) { return 0; }
    // 245-253
    KV_VM_R(245) KV_VM_R(246) KV_VM_R(247) KV_VM_R(248) KV_VM_R(249) KV_VM_R(250) KV_VM_R(251) KV_VM_R(252)
    KV_VM_R(253)
    // 254: sets value i of a several-value holder (holder, index, value, type code).
    virtual int bSetValeurMultiple(void* pMultiple, int nIndice, const void* pValeur, int nCode) { return 0; }
    // 255-272
    KV_VM_R(255) KV_VM_R(256) KV_VM_R(257) KV_VM_R(258) KV_VM_R(259) KV_VM_R10(26) KV_VM_R(270) KV_VM_R(271)
    KV_VM_R(272)
    // 273: a holder of n values for a several-value result.
    virtual void* piNouveauMultiple(uint32_t nIdAppel, int nNbValeur) { return nullptr; }
    // 274-327
    KV_VM_R(274) KV_VM_R(275) KV_VM_R(276) KV_VM_R(277) KV_VM_R(278) KV_VM_R(279) KV_VM_R10(28) KV_VM_R10(29)
    KV_VM_R10(30) KV_VM_R10(31) KV_VM_R(320) KV_VM_R(321) KV_VM_R(322) KV_VM_R(323) KV_VM_R(324) KV_VM_R(325)
    KV_VM_R(326) KV_VM_R(327)
    // 328: the value that receives the result of the next call of 67.
    virtual int bRecoitResultat(CAny* pclResultat) { return 0; }
    // 329 (placed once, after the product's table): the zero-based index of
    // the argument whose hand-over failed.
    virtual void SetArgumentEnErreur(int nArgument) {}
    // 330 (placed once): the last error of the virtual machine, null when none.
    virtual CXError* pclGetDerniereErreur() { return nullptr; }
    // 331 (placed once): whether the warnings of writes without integrity
    // checks are wanted.
    virtual int bAvertissementsIntegrite() { return 0; }
    // 332 (placed once): posts a warning (an error object at warning level).
    virtual void PosteAvertissement(CXError* pclAvertissement) {}
    // 333 (placed once): the element request (base/abi/IXKVLElement.h): 0
    // hands the element of the application's library named by the request's
    // path at ppiElement (one reference for the caller), 2 refuses with the
    // error in pclErreur, any other answer means the virtual machine does
    // not hold that path.
    virtual int nRequeteElement(STRequeteElementVM* pstRequete, CXError* pclErreur) { return 1; }
    // 334 (placed once): reads variable nVariable of module nModule (nIndice
    // its 1-based index, or -1) into a value; false, with the error, when it
    // cannot be read.
    virtual int bLitVariableComposante(int nModule, int nVariable, int nIndice, CAny* pclValeur, CXError* pclErreur) {
        return 0;
    }
    // 335 (placed once): assigns a value to such a variable; false, with the
    // error, when it cannot be assigned.
    virtual int bAffecteVariableComposante(int nModule, int nVariable, int nIndice, const CAny* pclValeur,
                                           CXError* pclErreur) {
        return 0;
    }


    // 336 (placed once): the compiled-element request of windows, internal
    // windows and resources. The record has the 156-byte layout of the data
    // service's file request (STVMDataRequeteFichier, base/abi/IVMData.h),
    // read here as: 8 element name, 16 alternative name, 24 element kind (2
    // window, 8 internal window), 28 the byte block receiving the compiled
    // element, 36 request flags (4 ordinary), 40 the caller's request
    // context value; out: 48 the element's code handle (64-bit), 56 a
    // buffer of 258 wide characters receiving its physical name (or null).
    // Null on success; on failure an error object owned by the virtual
    // machine, valid until the next request on the same thread.
    virtual CXError* pclChargeElement(STVMDataRequeteFichier* pstRequete) { return nullptr; }
    // 337 (placed once): whether compiled code exists for an object's 64-bit
    // identity and an event number (16 bits); piTraitement is the object's
    // event override, or null.
    virtual int bCodeExiste(uint64_t nIdentite, int nEvenement, void* piTraitement) { return 0; }
    // 338 (placed once): the compiled code of (identity, event): its address
    // and its size in *pnTaille; null and 0 when there is none. Code of at
    // least 4 bytes starts with its predefined action number (32-bit).
    virtual const void* pGetCode(uint64_t nIdentite, int nEvenement, uint32_t* pnTaille) { return nullptr; }
    // 339 (placed once): runs the event code of an object: its compiled-code
    // handle (the object's identity), the event number, its event override,
    // the caller's error object (which receives the code's errors), the count
    // of optional parameters pushed before, and 0. True when code ran.
    virtual int bExecuteCode(uint64_t nCode, int nEvenement, void* piTraitement, CXError* pclErreur,
                             int nParametre, int nZero) {
        return 0;
    }
    // 340 to 342 (placed once, in the order a module calls them): the bracket
    // around a call that a module makes into the virtual machine on its own
    // behalf (the GUI module's telemetry, for instance). 340 opens it, 341
    // closes it; 342 switches the call's mode on (1) and off (0) and answers
    // an object for the duration of the call, with one reference for the
    // caller (null when there is none).
    virtual void DebutAppelFonctionObjet() {}
    virtual void FinAppelFonctionObjet() {}
    virtual CKVUnknown* piModeAppelFonctionObjet(int nMode) { return nullptr; }
    // 343 (placed once): a tick of a timer that the virtual machine asked a
    // module for: the data it handed at the timer's creation, then 0, 0, 0.
    // Called on the thread the timer fires on.
    virtual void OnTimerVM(void* pDonneeTimer, int n1, int n2, int n3) {}
    // 344 (placed once): a generic action that another thread handed to the
    // GUI thread: the action number and its argument belong to the virtual
    // machine. Called on the GUI thread.
    virtual unsigned long dwActionGenerique(unsigned int nAction, unsigned long nArgument) { return 0; }
    // 345, 346 (placed once): a hold on the virtual machine (what loading a
    // window's code or a timer takes) and its release; the new count.
    virtual int nPrendVM() { return 0; }
    virtual int nRelacheVM() { return 0; }
    // 347 (placed once): the application's error-handling mode.
    virtual int nGetModeGestionErreur() { return 0; }
    // 348 (placed once): a state query (8: a run-time error is being shown,
    // 11: the debugger dialog is open), then 0.
    virtual int nGetEtat(int nEtat, int nZero) { return 0; }
    // 349 (placed once): the project information (kind 0), or null; it
    // lives as long as the virtual machine.
    virtual IInfoProjetVM* piGetInfoProjet(int nGenre) { return nullptr; }
    // 350 (placed once): the module object that module nModule handed the
    // virtual machine (its proxy 60), or null.
    virtual void* pGetObjetComposante(int nModule) { return nullptr; }
    // 351 (placed once): a mode query (1: the mode the application object
    // records when it is given the virtual machine).
    virtual int nGetMode(int nQuestion) { return 0; }
    // 352 (placed once): switches the virtual machine's own character set;
    // 3 means the change is the virtual machine's alone.
    virtual int nChangeAlphabet(int nCharset) { return 0; }
    // 353 (placed once): the component whose code this virtual machine runs,
    // or null (the project's own code).
    virtual IComposantVM* piGetComposant() { return nullptr; }
    // 354 (placed once): the component of that name as this virtual
    // machine sees it, or null.
    virtual IComposantVM* piGetComposantDeNom(const wchar_t* pszNom) { return nullptr; }
    // 355 (placed once): loads into the virtual machine a library of windows
    // and procedures embedded in a module as a resource (the record below);
    // pszNom is empty for the module's own, pszSortie receives up to 260
    // wide characters (its physical name). Null on success; on failure an
    // error object owned by the virtual machine.
    virtual CXError* pclChargeBibliothequeRessource(const wchar_t* pszNom, wchar_t* pszSortie,
                                                    const STRessourceBibliothequeVM* pstRessource) {
        return nullptr;
    }

    // 356 (placed once): the current language's information (arguments 0,
    // 0); not counted, it lives as long as the virtual machine; null when
    // there is none.
    virtual IInfoLangue* piGetInfoLangue(int n1, int n2) { return nullptr; }
    // 357 (placed once): shows a run-time error to the user (the error, then
    // 0); the answer is unused.
    virtual int nAfficheErreurExecution(CXError* pclErreur, int nZero) { return 0; }
    // 358 (placed once): the description of the application's query of that
    // name, null when the application has none (base/abi/IDescriptionRequeteKL.h).
    virtual IDescriptionRequeteKL* piGetDescriptionRequete(const wchar_t* pszNom) { return nullptr; }
    // 359 (placed once): the database context that the code run next works
    // on (a data link's formula of event 200); not counted.
    virtual void SetContexteBase(INQContextExtended* piContexte) {}
    // 360 to 370 (placed once): the code context of a window. 360, asked of
    // the parent machine: a new context for the window's code (the calling
    // machine, mode 1 or 2, the window's code handle, the call record);
    // the caller owns it and gives it back with 363; null when refused.
    virtual IVM* piCreeContexteFenetre(IVM* piVMAppelant, int nMode, uint64_t nHandleCode, STKLAppel* pstAppel) {
        return nullptr;
    }
    // 361: attaches the window's object (the module's pointer, handed back
    // only) to this context; null, null detaches it. False with the error
    // filled when the machine refuses.
    virtual int bAttacheObjet(void* pObjet, CXError* pclErreur) { return 0; }
    // 362: a notice to the context (13: its window ends).
    virtual void NotifieFin(int nNotice) {}
    // 363: gives back a context made by 360.
    virtual void LibereContexte() {}
    // 364, 365: the window's modal loop starts / ends.
    virtual void DebutBoucleModale() {}
    virtual void FinBoucleModale() {}
    // 366: the window (module's pointer) ended its initialisation.
    virtual void NotifieApresInit(void* pFenetre) {}
    // 367, 368: a call of the module's starts / ends (brackets an opening).
    virtual void DebutAppel() {}
    virtual void FinAppel() {}
    // 369: flushes the context's cache.
    virtual void VideCache() {}
    // 370: the machine's persistence store, null when it gives none.
    virtual IStockPersistanceVM* piGetStockPersistance() { return nullptr; }
    // 371 (placed once): the test of refused window openings: non-zero when
    // the code running now may not open a window.
    virtual int nOuvertureFenetreRefusee() { return 0; }
    // 372 (placed once): the current data-context object (IObjetContexteVM
    // above), or null; not counted, it lives as long as the machine.
    virtual IObjetContexteVM* piGetObjetContexteCourant() { return nullptr; }
    // 373, 374 (placed once): event code of a module's object starts / ends
    // (they bracket slot 339 as the GUI module runs it).
    virtual void DebutCode() {}
    virtual void FinCode() {}
    // 375 (placed once): the object the code about to run sees as its own
    // (its interface; null forgets it).
    virtual void SetObjetCode(IObjetAPCode* piObjet) {}
    // 376 (placed once): the older element loading call (0, the name, the
    // byte block receiving the compiled element, the element kind, 0): null
    // on success, else an error object owned by the machine, valid until
    // the next request on the same thread.
    virtual CXError* pclChargeElementAncien(int nZero, const wchar_t* pszNom, CKVBuffer* pclBloc, int nType,
                                            int nZero2) {
        return nullptr;
    }
    // 377, 378 (placed once): the execution context of the current thread
    // for code run outside an event (the error object receives a refusal;
    // null when none is given), and its end.
    virtual void* piDebutContexteThread(CXError* pclErreur) { return nullptr; }
    virtual void FinContexteThread(void* pContexte) {}
    // 379 (placed once): the name of the window that replaces every open
    // window (the language's Utilise).
    virtual void NotifieFenetreUtilisee(const wchar_t* pszNom) {}
    // 380 to 382 (placed once): a call frame of the machine opened for code
    // a module runs on its own behalf (a parent's code told that its child
    // window closes), the current child-window object inside it (the
    // module's object and its interface, not counted; null, null resets
    // it), and the frame closed.
    virtual void DebutCadreAppel() {}
    virtual void SetFenetreFilleCourante(void* pObjet, IObjetAPCode* piInterface) {}
    virtual void FinCadreAppel() {}
    // 383 (placed once): a code sub-context of this machine for a module's
    // object that runs its event code in a context of its own (a
    // super-control: no calling machine, mode 4, the creation context the
    // object gives). The caller owns it: it binds its object with 361, and
    // ends it with 362 (13), 361 (null, null) and 363 like a window's
    // context; 366 tells it that the object's initialisation ended. Null
    // when refused.
    virtual IVM* piCreeSousContexte(IVM* piVMAppelant, int nMode, void* pContexteCreation) { return nullptr; }
    // 384 (placed once): whether this machine accepts sharing its data
    // context with another machine (an internal window's own machine
    // inside a super-control).
    virtual int bAccepteContexteNQPartage(IVM* piVMAutre) { return 0; }
    // 385 (placed once): the value the code of the object bound to this
    // machine returns (an internal window opened as a window), copied into
    // the holder; false when it returns none.
    virtual int bGetValeurRenvoyee(CAny* pclValeur) { return 0; }
    // 386 (placed once): the creation check of the current call context:
    // non-zero when this machine refuses that the call creates controls,
    // columns or panes (the module then creates nothing).
    virtual int nVerifieCreationObjet() { return 0; }
    // 387, 388 (placed once): the wait of the language's Multitache starts
    // / ends (they bracket the events the application processes there).
    virtual void DebutMultitache() {}
    virtual void FinMultitache() {}
    // 389 (placed once): the module asks the machine to stop the
    // application (exit code, message shown); the module then closes its
    // windows.
    virtual void ArreteApplication(int nCode, const wchar_t* pszMessage) {}
    // 390 (placed once): the object a full name designates (window, then
    // control and inner objects, joined by points: "FEN.FI.SAISIE"), as
    // this machine resolves it; its interface, not counted, or null.
    virtual IObjetAPCode* piGetObjetParNomComplet(const wchar_t* pszNomComplet) { return nullptr; }
    // 391 (placed once): runs the application's menu handler for a menu
    // option that has no code of its own: the option's interface, the
    // marker "*M*", the option's path of access letters and its ID. True
    // when a handler ran.
    virtual int bExecuteGestionnaireMenu(IObjetAPCode* piOption, const wchar_t* pszMarque, const wchar_t* pszChemin,
                                         int nIdOption) {
        return 0;
    }

    // ---- telemetry (base/abi/ITelemetrieVM.h) ----
    // 392 (placed once): whether the application runs with telemetry.
    virtual int bTelemetrieActive() { return 0; }
    // 393 (placed once): the telemetry recorder, one reference for the
    // caller; null when there is none.
    virtual IEnregistreurTelemetrie* piGetEnregistreurTelemetrie() { return nullptr; }
    // 394 (placed once): the telemetry parameters of this code context (a
    // window's), one reference for the caller; null when there are none.
    virtual IParamTelemetrieVM* piGetParamTelemetrie() { return nullptr; }
    // ---- end of telemetry ----

    // ---- telemetry results (base/abi/IAsyncKL.h, base/abi/IParamResultatTlm.h) ----
    // 395-399: free.
    // ---- Drawing permission and run-time warnings of charts ----
    // 395 (placed once): non-zero when the application may not draw now
    // (the chart module then raises its warning 60103 and draws anyway).
    virtual int bDessinInterdit() { return 0; }
    // 396 (placed once): non-zero when the application wants run-time
    // warning nCode of a module raised (PosteAvertissement, slot 332).
    virtual int bAvertissementExecVoulu(int nModule, int nCode) { return 0; }
    KV_VM_R(397) KV_VM_R(398) KV_VM_R(399)
    // 400 (placed once): the procedure of that name in the machine's
    // collection of procedures of that name (the telemetry query collection
    // "InterrogationTLM"), one reference for the caller; null (the error
    // filled) when there is none. Called as the procedures of slot 0 are.
    virtual IAppelMethode* piTrouveProcedureCollection(const wchar_t* pszCollection, const wchar_t* pszProcedure,
                                                       CXError* pclErreur) {
        return nullptr;
    }
    // 401 (placed once): pushes a pointer parameter of the prepared
    // procedure call (an answer object IAsyncKL, as a system integer).
    virtual int bEmpilePointeur(void* p, CXError* pclErreur) { return 0; }
    // 402 (placed once): the show-telemetry-results question (asked with 1
    // when the application object is given the machine): non-zero when the
    // telemetry results are shown over the windows as they open.
    virtual int nAfficheResultatTlm(int nQuestion) { return 0; }
    // ---- end of telemetry results ----

    // ---- parameters of procedure calls by the language's mask object ----
    // 403 (placed once): pushes an 8-bit text parameter by value (the text
    // already in the code page the procedure expects; null: empty).
    virtual int bEmpileChaineA(const char* psz, CXError* pclErreur) { return 0; }
    // 404 (placed once): pushes a value by reference: the procedure works on
    // the value itself, and the virtual machine sets *pbAffecte to non-zero
    // when the procedure assigns the parameter (the caller clears it first).
    virtual int bEmpileReference(CAny* pclValeur, int* pbAffecte, CXError* pclErreur) { return 0; }
    // ---- end of parameters of procedure calls ----

    // Dynamic-object sources of lists
    // 405 (placed once): the dynamic object of the application's variable
    // of that name (a list's browsed source written ":name"), one reference
    // for the caller; null, with the error filled, when there is none.
    virtual IObjetBase* piGetObjetSourceParNom(const wchar_t* pszNom, CXError* pclErreur) { return nullptr; }

    // 406 (placed once): pushes a value argument for 67, copied (a value
    // object of type 143 is passed with its reference: the function works
    // on the caller's object).
    virtual int bEmpileArgumentAny(const CAny* pclValeur) { return 0; }

    // ---- Trace of the application's code ----
    // 407 (placed once): the trace interface (base/abi/ITraceVM.h), not
    // counted; null when the machine keeps no trace.
    virtual class ITraceVM* piGetTrace() { return nullptr; }

    // 408 (placed once): the application's variable of that name (an array
    // a chart series reads), given back with its LibereVariable; null, with
    // the error filled, when there is none.
    virtual IKLVariable* piGetVariableParNom(const wchar_t* pszNom, CXError* pclErreur) { return nullptr; }

    // 409 (placed once, by this system): the machine's directory of kind
    // nGenre (6: the default working directory of universal replications),
    // ending with a separator, valid while the machine lives; null when it
    // gives none.
    virtual const wchar_t* pszGetRepertoire(int nGenre) { return nullptr; }

    // Highest slot of the table.
    static constexpr int SLOT_DERNIER = 409;

protected:
    ~IVM() = default;
};

#undef KV_VM_R10
#undef KV_VM_R

// An application procedure that a module calls back (a procedure name or a
// procedure value given to a language function). Counted: whoever stores it
// holds one reference. Order of operations chosen once, here.
class IAppelMethode {
public:
    // 0, 1: take and give back one reference; answer the new count.
    virtual int nAddRef() = 0;
    virtual int nRelease() = 0;
    // 2: whether the procedure can be called.
    virtual int bValide() = 0;
    // 3: a virtual machine for one call of the procedure, handed back with its
    // LibereVMPourAppel; null when none is available.
    virtual IVM* piGetVMPourAppel(CXError* pclErreur) = 0;
    // 4: calls the procedure with the last nNbParametre parameters pushed on
    // the virtual machine of the call; the call's result.
    virtual int bAppelle(int nNbParametre, CXError* pclErreur) = 0;
    // 5: the virtual machine the procedure comes from.
    virtual IVM* piGetVMOrigine() = 0;
    // 6: the declared type code of parameter n (from 0) of the procedure; 0
    // when the parameter is not typed or does not exist.
    virtual int nGetTypeParametre(int nParametre) = 0;

protected:
    ~IAppelMethode() = default;
};
