// The data access proxy: every operation reaches the same operation of the
// inner access with the same arguments, called as a caller compiled
// elsewhere would (through the raw slot), except the three that differ;
// releasing the proxy releases the inner access once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "sql/acces/DataAccessProxy.h"

namespace kvsqltest {

// An argument value of type T made from a number, and its number back.
template <typename T>
T A(uint64_t n) {
    // The branches must be chosen at compile time: a static_cast from an integer to a pointer does
    // not compile, nor does a reinterpret_cast from an integer to an enum, and if constexpr drops
    // the branch that does not fit T. The pointers made here are plain numbers and must not be
    // dereferenced: A<const wchar_t*>(301) points at address 301.
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(static_cast<uintptr_t>(n));
    else
        return static_cast<T>(n);
}
template <typename T>
uint64_t V(T x) {
    // Inverse of A for the values used here: A<const wchar_t*>(301) gives 301 back, and so does an
    // int or enum made from 301. A bool becomes 0 or 1. Having one number type lets arguments of
    // unrelated types sit in one vector and be compared in one step.
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<uintptr_t>(x);
    else
        return static_cast<uint64_t>(x);
}
// The result the fake gives for each slot.
template <typename R>
R R_(int n) {
    // For example, slot 16 as a pointer gives 0x10010, slot 19 as an integer gives 133, and a bool
    // slot gives true whatever its number. Pointer results start above 0x10000, past the largest
    // argument value in the table (8303), so a returned pointer cannot be mistaken for an argument
    // handed back.
    if constexpr (std::is_same_v<R, bool>)
        return true;
    else if constexpr (std::is_pointer_v<R>)
        return reinterpret_cast<R>(static_cast<uintptr_t>(0x10000 + n));
    else
        return static_cast<R>(n * 7);
}

// Calls slot n through the object's virtual table; the result as a number.
template <typename R, typename... Args>
uint64_t nResultat(void* pi, int n, Args... a) {
    using PFN = R (*)(void*, Args...);
    // The object's first word is read as the address of its virtual table and entry n is taken
    // from it. There is no check on n or on the signature: R and the types deduced for Args must
    // match the operation exactly, and the object pointer is passed as the ordinary first
    // argument. A parameter declared as a reference has to be given here as a pointer.
    PFN pfn = reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n]);
    // A void call has no value to hand to V, so it needs its own branch. The 0 it returns only
    // fills the common return type and says nothing about the call.
    if constexpr (std::is_void_v<R>) {
        // Args are deduced from what the caller passes, so a plain 1 would be sent as int where
        // the operation expects unsigned. That is why callers write A<unsigned>(...) or 1u.
        pfn(pi, a...);
        return 0;
    } else {
        return V(pfn(pi, a...));
    }
}

// One recorded call. Tests compare it with the expected slot and argument list.
struct STAppel {
    // -1 matches no slot, so a record that was never filled in cannot pass for a real call.
    int nSlot = -1;
    // Arguments in declaration order, without the object pointer, so index 1 is the operation's
    // second parameter.
    std::vector<uint64_t> vArgs;
};

// The engine's access: each operation notes its slot and arguments and
// answers a value of its own.
class CAccesEnregistreur final : public IDataAccess {
public:
    // Calls pile up in the order they arrive until a test clears the list. A test that makes
    // several calls finds them at indexes 0, 1, 2.
    std::vector<STAppel> vAppels;
    // Counts calls to dwRelease, not the references still held. It lives inside the object, so it
    // can be read only while the object is alive.
    int nRelease = 0;
    // Optional counter owned by the test. It lies outside the object because the fake's own fields
    // are gone once the last release has destroyed it. Left null, destruction is simply not
    // counted.
    int* pnDetruit = nullptr;
    ~CAccesEnregistreur() override {
        // Adds to the counter rather than setting a flag, so the test can tell one destruction
        // from two.
        if (pnDetruit) ++*pnDetruit;
    }
    uint32_t dwRelease() override {
        // The count must be raised before the base class is called: the base release destroys the
        // object when the last reference goes, and touching a field after that would write to
        // freed memory.
        ++nRelease;
        return IDataAccess::dwRelease();
    }
    // The vector is taken by value and moved into the record, so the braced lists written in the
    // overrides are not copied a second time. Overrides call this before they return, so one call
    // leaves one record.
    void N(int n, std::vector<uint64_t> v) { vAppels.push_back({n, std::move(v)}); }
    template <typename T>
    static T R(int n) {
        // The result depends on the slot number and the type alone, never on the arguments. A test
        // can therefore work out the expected value by calling R_ itself.
        return R_<T>(n);
    }

    // Pattern for the overrides below: note the slot number and arguments, then answer with a
    // value derived from the same number. The literal must be the operation's position in the
    // virtual table, and the two literals in one override must agree. Pointers are noted as
    // addresses and never followed, since the table passes made-up ones.
    IItemData* piGetItemData(const wchar_t* pszNom) override {
        N(3, {V(pszNom)});
        return R<IItemData*>(3);
    }
    IItemData* vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                    IDataAccessE::eITEMSEARCHLEVEL eNiveau) override {
        // The enum goes through V like an integer, so a level made from 403 is noted as 403.
        N(4, {V(pszFichier), V(pszRubrique), V(eNiveau)});
        return R<IItemData*>(4);
    }
    IOpFullText* piGetOpFullText(const wchar_t* pszTable, const wchar_t* pszIndex, const wchar_t* pszTexte,
                                 int bTout) override {
        N(5, {V(pszTable), V(pszIndex), V(pszTexte), V(bTout)});
        return R<IOpFullText*>(5);
    }
    IDataAccessSqlOp* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                      unsigned nOptions) override {
        N(6, {V(pclCopies), V(piInfo), V(nOptions)});
        return R<IDataAccessSqlOp*>(6);
    }
    // ppiCopie looks like a place for a result, but the fake writes nothing through it: the table
    // passes address 701, and a write there would crash the test.
    bool bGetInterfaceHashReference(IDataAccessSqlOp** ppiCopie, CHashTableBounce* pclCopies,
                                    unsigned nOptions) override {
        N(7, {V(ppiCopie), V(pclCopies), V(nOptions)});
        return R<bool>(7);
    }
    // Operations without a result only leave a record, so the noted call is the sole evidence that
    // they were reached.
    void vxSetFilter(ISQLFilter* piFiltre, int n1, int n2) override { N(8, {V(piFiltre), V(n1), V(n2)}); }
    ITableDesc* piGetTableDesc() override {
        N(9, {});
        return R<ITableDesc*>(9);
    }
    IItemData* piGetDefaultParsingItem() override {
        N(10, {});
        return R<IItemData*>(10);
    }
    void xAddResetFilterEntry_OldQueryOptimizer(IDataAccess* piAccesA, IItemData* piRubA, IDataAccess* piAccesB,
                                                IItemData* piRubB, int n, IDataAccess* piAccesC) override {
        // Three accesses and two items of the same types stand side by side here. Distinct numbers
        // for them show whether any two were swapped on the way.
        N(11, {V(piAccesA), V(piRubA), V(piAccesB), V(piRubB), V(n), V(piAccesC)});
    }
    ILink* piGetLink(ILinkE::eSIDE* peCote, const wchar_t* pszRubrique, const wchar_t* pszFichierLie,
                     const wchar_t* pszRubriqueLiee) override {
        // peCote is a pointer to a side, not a side: its address is noted and the value behind it
        // is not read.
        N(12, {V(peCote), V(pszRubrique), V(pszFichierLie), V(pszRubriqueLiee)});
        return R<ILink*>(12);
    }
    void xSetQueryParseKey(const wchar_t* pszCle, _eHORDER eOrdre) override { N(13, {V(pszCle), V(eOrdre)}); }
    void xHConstruitValCle(CAny* pclValeurs, const wchar_t* pszCle, unsigned nMode, CAny** ppclCle) override {
        N(14, {V(pclValeurs), V(pszCle), V(nMode), V(ppclCle)});
    }
    const wchar_t* pszGetQueryParseKey() override {
        N(15, {});
        return R<const wchar_t*>(15);
    }
    const wchar_t* pszGetName() override {
        N(16, {});
        return R<const wchar_t*>(16);
    }
    const wchar_t* pszGetAliasNameInQuery() override {
        N(17, {});
        return R<const wchar_t*>(17);
    }
    int64_t vxllStatNbRecordRange(const wchar_t* pszCle, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                  const CAny* pclMax, IDataAccess::ESTATEQ eMax, IDataAccess::ESTATINC eInc, int n1,
                                  int n2) override {
        // Both bounds and both of their qualifiers share types, so an exchange of minimum and
        // maximum would compile. The order of this list is what reveals it.
        N(18, {V(pszCle), V(pclMin), V(eMin), V(pclMax), V(eMax), V(eInc), V(n1), V(n2)});
        return R<int64_t>(18);
    }
    int64_t xllHNbEnr(unsigned nMode, unsigned nOptions) override {
        N(19, {V(nMode), V(nOptions)});
        return R<int64_t>(19);
    }
    int64_t xllStatNbRecord(const wchar_t* pszCle) override {
        N(20, {V(pszCle)});
        return R<int64_t>(20);
    }
    int64_t xllStatNbDDuplicates(const wchar_t* pszCle) override {
        N(21, {V(pszCle)});
        return R<int64_t>(21);
    }
    // Slot 22 sets an alias, while slots 17 and 24 both return a name and take no arguments. For
    // pairs with the same signature, such as 17 and 24, the slot number in the record and the
    // pointer returned (0x10011 or 0x10018) are what tell them apart.
    void xSetAliasNameInQuery(const wchar_t* pszAlias) override { N(22, {V(pszAlias)}); }
    void xHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom) override {
        N(23, {V(eAcces), V(nOptions), V(pszNom)});
    }
    const wchar_t* pszGetALIASNAMEINQUERY() override {
        N(24, {});
        return R<const wchar_t*>(24);
    }
    // long is 32 bits wide on 64-bit Windows and 64 bits on 64-bit Linux. V widens both to 64
    // bits, so the recorded numbers compare the same way on either.
    void xHModifie(long nEnregistrement, unsigned long nOptions, CInfoPathReplication* pclReplication) override {
        N(25, {V(nEnregistrement), V(nOptions), V(pclReplication)});
    }
    void xHAjoute(unsigned long nOptions, CDistinctRecordHash* pclDistinct,
                  CInfoPathReplication* pclReplication) override {
        N(26, {V(nOptions), V(pclDistinct), V(pclReplication)});
    }
    void SetQueryMode() override { N(27, {}); }
    void SetDistinctRecord(int bDistinct) override { N(28, {V(bDistinct)}); }
    void SetPartOption(eOPTIONSELECTPARTIEL eOption) override { N(29, {V(eOption)}); }
    void SetPartNumber(unsigned nNombre) override { N(30, {V(nNombre)}); }
    void SetPartPercent(int bPourcentage) override { N(31, {V(bPourcentage)}); }
    void SetHaving(IExpEvaluable* piHaving) override { N(32, {V(piHaving)}); }
    void SetBreakable(int bInterruptible) override { N(33, {V(bInterruptible)}); }
    void vxExecuteSQLCommand(const wchar_t* pszCommande) override { N(34, {V(pszCommande)}); }
    int eGetAccessType() override {
        N(35, {});
        return R<int>(35);
    }
    void xHCreeVue(ITTableau<_stITEMNAMEORDERED>& tabTri, const wchar_t* pszNom, int nMode,
                   unsigned nOptions) override {
        // tabTri is a reference, so its address is noted. The object itself is not touched, which
        // lets the table pass a made-up address for it.
        N(36, {V(&tabTri), V(pszNom), V(nMode), V(nOptions)});
    }
    // As with xHCreeVue, the string is identified by its address. A proxy that copied the string
    // and passed on the copy would show a different number.
    void vxSetSQLCode(const CXYString<wchar_t>& sCode) override { N(37, {V(&sCode)}); }
    // xParseFirst and xParseLast have the same signature, so a mix-up between them would compile
    // and pass the same arguments. Only the slot number, 38 or 39, would differ.
    void xParseFirst(const wchar_t* pszCle, unsigned nOptions) override { N(38, {V(pszCle), V(nOptions)}); }
    void xParseLast(const wchar_t* pszCle, unsigned nOptions) override { N(39, {V(pszCle), V(nOptions)}); }
    void xParseNext(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) override {
        N(40, {V(pszCle), V(nEnregistrement), V(nOptions)});
    }
    void xParsePrevious(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) override {
        // The fake notes the record number it actually receives. The replacement made by the proxy
        // therefore shows up here as 1 and not as the caller's number.
        N(41, {V(pszCle), V(nEnregistrement), V(nOptions)});
    }
    void xSearch(const wchar_t* pszCle, const CAny* pclValeur, unsigned nOptions) override {
        N(42, {V(pszCle), V(pclValeur), V(nOptions)});
    }
    void xHAnnuleRecherche(const wchar_t* pszCle) override { N(43, {V(pszCle)}); }
    bool bGetHEnDehors() override {
        N(44, {});
        return R<bool>(44);
    }
    bool bGetHTrouve() override {
        N(45, {});
        return R<bool>(45);
    }
    void xHExecuteVue(const wchar_t* pszNom) override { N(46, {V(pszNom)}); }
    ISQLFilter* piGetFilter() override {
        N(47, {});
        return R<ISQLFilter*>(47);
    }
    bool vbSnapShot() override {
        N(48, {});
        return R<bool>(48);
    }
    bool bStatAvailable(const wchar_t* pszCle) override {
        N(49, {V(pszCle)});
        return R<bool>(49);
    }
    uint32_t vxdwGetCharset() override {
        N(50, {});
        return R<uint32_t>(50);
    }
    void StopFilling() override { N(51, {}); }
    bool vbQuery() override {
        N(52, {});
        return R<bool>(52);
    }
    bool bFirstComponentInComposedKey(const wchar_t* pszRubrique) override {
        N(53, {V(pszRubrique)});
        return R<bool>(53);
    }
    // Slots 54, 55 and 56 take the same single filter. The recorded slot is what separates them.
    void xSetFilterLeft_OldQueryOptimizer(ISQLFilter* piFiltre) override { N(54, {V(piFiltre)}); }
    void xSetFilterJointureSelectionSeule_OldQueryOptimizer(ISQLFilter* piFiltre) override { N(55, {V(piFiltre)}); }
    void xSetFilterJointureUniquement_OldQueryOptimizer(ISQLFilter* piFiltre) override { N(56, {V(piFiltre)}); }
    void SetPartOffset(unsigned nDecalage) override { N(57, {V(nDecalage)}); }
    IItemData* piGetItemDataIndice(unsigned nIndice) override {
        N(58, {V(nIndice)});
        return R<IItemData*>(58);
    }
    IRecord* piGetCopyRecord(unsigned nOptions, IRecord* piEnregistrement, CXError* pclErreur) override {
        N(59, {V(nOptions), V(piEnregistrement), V(pclErreur)});
        return R<IRecord*>(59);
    }
    bool bHLitxxx(const wchar_t* pszCle, CTableE::ePARSEDIRECTION eSens, long nEnregistrement, unsigned nOptions,
                  CXError* pclErreur) override {
        // A mix of pointer, enum, long and unsigned in one call: each is widened separately, so
        // the list has five entries whatever the width of the types.
        N(60, {V(pszCle), V(eSens), V(nEnregistrement), V(nOptions), V(pclErreur)});
        return R<bool>(60);
    }
    bool bHLit(long nEnregistrement, unsigned nOptions, CXError* pclErreur) override {
        N(61, {V(nEnregistrement), V(nOptions), V(pclErreur)});
        return R<bool>(61);
    }
    IRecord* piGetCopyDefaultRecord(unsigned nOptions, CXError* pclErreur) override {
        N(62, {V(nOptions), V(pclErreur)});
        return R<IRecord*>(62);
    }
    bool bHAjoute(IRecord* piEnregistrement, unsigned nOptions, CXError* pclErreur) override {
        N(63, {V(piEnregistrement), V(nOptions), V(pclErreur)});
        return R<bool>(63);
    }
    bool bHModifie(IRecord* piAncien, IRecord* piNouveau, unsigned nOptions, CXError* pclErreur) override {
        N(64, {V(piAncien), V(piNouveau), V(nOptions), V(pclErreur)});
        return R<bool>(64);
    }
    bool bHSupprime(IRecord* piEnregistrement, unsigned nOptions, CXError* pclErreur) override {
        N(65, {V(piEnregistrement), V(nOptions), V(pclErreur)});
        return R<bool>(65);
    }
    bool bHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n, CXError* pclErreur) override {
        // Near twin of slot 73, with the same five parameters, and close to slot 23, which has
        // only the first three. Unlike slot 23, the options are expected here as the caller gave
        // them.
        N(66, {V(eAcces), V(nOptions), V(pszNom), V(n), V(pclErreur)});
        return R<bool>(66);
    }
    const wchar_t* pszHFiltre(const CXYString<wchar_t>& sFiltre, int n, CXError* pclErreur) override {
        N(67, {V(&sFiltre), V(n), V(pclErreur)});
        return R<const wchar_t*>(67);
    }
    void SetFiltreJoin(IExpEvaluable* piFiltre) override { N(68, {V(piFiltre)}); }
    void xAddResetFilterEntry(IItemData* piRubrique, IDataAccess* piAcces) override {
        N(69, {V(piRubrique), V(piAcces)});
    }
    void vExplain(INoeudXML* piNoeud) override { N(70, {V(piNoeud)}); }
    void vxHBuildKeyValueByIndice(CAny* pclValeurs, unsigned nIndice, unsigned nMode, CAny** ppclCle) override {
        N(71, {V(pclValeurs), V(nIndice), V(nMode), V(ppclCle)});
    }
    int64_t vxllStatNbRecordRangeByIndice(unsigned nIndice, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                          const CAny* pclMax, IDataAccess::ESTATEQ eMax, IDataAccess::ESTATINC eInc,
                                          int n1, int n2) override {
        // Same shape as slot 18 with an index number in place of the key name, so its first
        // argument is an integer and not a pointer.
        N(72, {V(nIndice), V(pclMin), V(eMin), V(pclMax), V(eMax), V(eInc), V(n1), V(n2)});
        return R<int64_t>(72);
    }
    bool bHOuvreInterne(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n,
                        CXError* pclErreur) override {
        N(73, {V(eAcces), V(nOptions), V(pszNom), V(n), V(pclErreur)});
        return R<bool>(73);
    }
    int viGetQueryAccess() override {
        N(74, {});
        return R<int>(74);
    }
    void vRemplitTabItemDataRestant() override { N(75, {}); }
    void vxResetFilter(int n) override { N(76, {V(n)}); }
    void vInitTelemetry() override { N(77, {}); }
    const wchar_t* vpszGetPhysicalName() override {
        N(78, {});
        return R<const wchar_t*>(78);
    }
    void vCalculateKeyValue(unsigned nIndice, CAny* pclCle, const CAny* pclValeur, unsigned nMode) override {
        N(79, {V(nIndice), V(pclCle), V(pclValeur), V(nMode)});
    }
    CDataAccess* vpclGetDataAccess() override {
        N(80, {});
        return R<CDataAccess*>(80);
    }
    IDataAccess* vpiUnproxy() override {
        // A proxy answers this operation itself, so a record for slot 81 would mean that it had
        // passed the call on. Called directly on the fake, it gives 0x10051, which differs from
        // the fake's own address.
        N(81, {});
        return R<IDataAccess*>(81);
    }
    bool vbIsXBase() override {
        N(82, {});
        return R<bool>(82);
    }
    int veHEtat(long nEnregistrement, unsigned nOptions, CXError* pclErreur) override {
        N(83, {V(nEnregistrement), V(nOptions), V(pclErreur)});
        return R<int>(83);
    }
    // Last slot of the interface as tested here. An operation added to the interface needs an
    // override with its own number, a row in Lignes and a new row count in the first test.
    void xSetQueryParseSequential() override { N(84, {}); }
};

// One row of the table: how to call a slot and what the inner access should then have noted.
struct STLigne {
    // Must be the same number as the one inside fnAppel. The call uses the number in the lambda,
    // while the check and the special cases use this one.
    int nSlot;
    // Shown only when a check fails, to say which operation it was.
    const char* pszNom;
    // Takes the object as void* so that calls with different signatures fit one type. The lambda
    // behind it supplies the real signature to nResultat.
    std::function<uint64_t(void*)> fnAppel;
    // What the caller passes, not always what the inner access receives: the test adjusts its copy
    // for slots 23 and 41.
    std::vector<uint64_t> vArgs;
};

// Each slot called with distinct argument values (slot * 100 + position).
std::vector<STLigne> Lignes() {
    // Rows run from slot 3 to slot 84 without a gap. Third argument of slot 18: 18 * 100 + 3 =
    // 1803. No operation has more than eight parameters, so no number occurs in two rows, and a
    // value from the wrong call or position stands out. The numbers also fit in 32 bits, so int
    // and enum parameters do not cut them short.
    return {
        {3,
         "piGetItemData",
         [](void* pi) { return kvsqltest::nResultat<IItemData*>(pi, 3, A<const wchar_t*>(301)); },
         {301}},
        {4,
         "vpiQuery_GetItemData",
         [](void* pi) {
             // The return type is given explicitly and the parameter types come from the A calls,
             // so these must follow the declaration of the operation one by one.
             return kvsqltest::nResultat<IItemData*>(pi, 4, A<const wchar_t*>(401), A<const wchar_t*>(402),
                                                     A<IDataAccessE::eITEMSEARCHLEVEL>(403));
         },
         {401, 402, 403}},
        {5,
         "piGetOpFullText",
         [](void* pi) {
             return kvsqltest::nResultat<IOpFullText*>(pi, 5, A<const wchar_t*>(501), A<const wchar_t*>(502),
                                                       A<const wchar_t*>(503), A<int>(504));
         },
         {501, 502, 503, 504}},
        {6,
         "vxpiCopyContext",
         [](void* pi) {
             return kvsqltest::nResultat<IDataAccessSqlOp*>(pi, 6, A<CHashTableBounce*>(601), A<ICopyContextInfo*>(602),
                                                            A<unsigned>(603));
         },
         {601, 602, 603}},
        {7,
         "bGetInterfaceHashReference",
         [](void* pi) {
             return kvsqltest::nResultat<bool>(pi, 7, A<IDataAccessSqlOp**>(701), A<CHashTableBounce*>(702),
                                               A<unsigned>(703));
         },
         {701, 702, 703}},
        {8,
         "vxSetFilter",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 8, A<ISQLFilter*>(801), A<int>(802), A<int>(803)); },
         {801, 802, 803}},
        {9, "piGetTableDesc", [](void* pi) { return kvsqltest::nResultat<ITableDesc*>(pi, 9); }, {}},
        {10, "piGetDefaultParsingItem", [](void* pi) { return kvsqltest::nResultat<IItemData*>(pi, 10); }, {}},
        {11,
         "xAddResetFilterEntry_OldQueryOptimizer",
         [](void* pi) {
             // With the object pointer this makes seven arguments, more than x64 calling
             // conventions pass in registers. The row therefore also covers values that travel on
             // the stack.
             return kvsqltest::nResultat<void>(pi, 11, A<IDataAccess*>(1101), A<IItemData*>(1102),
                                               A<IDataAccess*>(1103), A<IItemData*>(1104), A<int>(1105),
                                               A<IDataAccess*>(1106));
         },
         {1101, 1102, 1103, 1104, 1105, 1106}},
        {12,
         "piGetLink",
         [](void* pi) {
             return kvsqltest::nResultat<ILink*>(pi, 12, A<ILinkE::eSIDE*>(1201), A<const wchar_t*>(1202),
                                                 A<const wchar_t*>(1203), A<const wchar_t*>(1204));
         },
         {1201, 1202, 1203, 1204}},
        {13,
         "xSetQueryParseKey",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 13, A<const wchar_t*>(1301), A<_eHORDER>(1302)); },
         {1301, 1302}},
        {14,
         "xHConstruitValCle",
         [](void* pi) {
             return kvsqltest::nResultat<void>(pi, 14, A<CAny*>(1401), A<const wchar_t*>(1402), A<unsigned>(1403),
                                               A<CAny**>(1404));
         },
         {1401, 1402, 1403, 1404}},
        {15, "pszGetQueryParseKey", [](void* pi) { return kvsqltest::nResultat<const wchar_t*>(pi, 15); }, {}},
        {16, "pszGetName", [](void* pi) { return kvsqltest::nResultat<const wchar_t*>(pi, 16); }, {}},
        {17, "pszGetAliasNameInQuery", [](void* pi) { return kvsqltest::nResultat<const wchar_t*>(pi, 17); }, {}},
        {18,
         "vxllStatNbRecordRange",
         [](void* pi) {
             // The longest list, along with slot 72: eight arguments plus the object pointer. A
             // parameter of the wrong width or a missing one would shift what the callee reads.
             return kvsqltest::nResultat<int64_t>(pi, 18, A<const wchar_t*>(1801), A<const CAny*>(1802),
                                                  A<IDataAccess::ESTATEQ>(1803), A<const CAny*>(1804),
                                                  A<IDataAccess::ESTATEQ>(1805), A<IDataAccess::ESTATINC>(1806),
                                                  A<int>(1807), A<int>(1808));
         },
         {1801, 1802, 1803, 1804, 1805, 1806, 1807, 1808}},
        {19,
         "xllHNbEnr",
         [](void* pi) { return kvsqltest::nResultat<int64_t>(pi, 19, A<unsigned>(1901), A<unsigned>(1902)); },
         {1901, 1902}},
        {20,
         "xllStatNbRecord",
         [](void* pi) { return kvsqltest::nResultat<int64_t>(pi, 20, A<const wchar_t*>(2001)); },
         {2001}},
        {21,
         "xllStatNbDDuplicates",
         [](void* pi) { return kvsqltest::nResultat<int64_t>(pi, 21, A<const wchar_t*>(2101)); },
         {2101}},
        {22,
         "xSetAliasNameInQuery",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 22, A<const wchar_t*>(2201)); },
         {2201}},
        {23,
         "xHOuvre",
         [](void* pi) {
             // Options are sent as 2302 and the row lists 2302. The test then expects 0 in that
             // place, so the nonzero value proves that the proxy replaced it.
             return kvsqltest::nResultat<void>(pi, 23, A<eACCESSNQ>(2301), A<unsigned>(2302), A<const wchar_t*>(2303));
         },
         {2301, 2302, 2303}},
        {24, "pszGetALIASNAMEINQUERY", [](void* pi) { return kvsqltest::nResultat<const wchar_t*>(pi, 24); }, {}},
        {25,
         "xHModifie",
         [](void* pi) {
             // long and unsigned long are spelled out because they differ from int and unsigned in
             // the signature, and on some platforms in size as well.
             return kvsqltest::nResultat<void>(pi, 25, A<long>(2501), A<unsigned long>(2502),
                                               A<CInfoPathReplication*>(2503));
         },
         {2501, 2502, 2503}},
        {26,
         "xHAjoute",
         [](void* pi) {
             return kvsqltest::nResultat<void>(pi, 26, A<unsigned long>(2601), A<CDistinctRecordHash*>(2602),
                                               A<CInfoPathReplication*>(2603));
         },
         {2601, 2602, 2603}},
        {27, "SetQueryMode", [](void* pi) { return kvsqltest::nResultat<void>(pi, 27); }, {}},
        {28, "SetDistinctRecord", [](void* pi) { return kvsqltest::nResultat<void>(pi, 28, A<int>(2801)); }, {2801}},
        {29,
         "SetPartOption",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 29, A<eOPTIONSELECTPARTIEL>(2901)); },
         {2901}},
        {30, "SetPartNumber", [](void* pi) { return kvsqltest::nResultat<void>(pi, 30, A<unsigned>(3001)); }, {3001}},
        {31, "SetPartPercent", [](void* pi) { return kvsqltest::nResultat<void>(pi, 31, A<int>(3101)); }, {3101}},
        {32, "SetHaving", [](void* pi) { return kvsqltest::nResultat<void>(pi, 32, A<IExpEvaluable*>(3201)); }, {3201}},
        {33, "SetBreakable", [](void* pi) { return kvsqltest::nResultat<void>(pi, 33, A<int>(3301)); }, {3301}},
        {34,
         "vxExecuteSQLCommand",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 34, A<const wchar_t*>(3401)); },
         {3401}},
        {35, "eGetAccessType", [](void* pi) { return kvsqltest::nResultat<int>(pi, 35); }, {}},
        {36,
         "xHCreeVue",
         [](void* pi) {
             // The operation declares its first parameter as a reference. At the level of the raw
             // call a reference is passed as an address, so the row sends a pointer, and the fake
             // gets 3601 back by taking the address of its parameter.
             return kvsqltest::nResultat<void>(pi, 36, A<ITTableau<_stITEMNAMEORDERED>*>(3601), A<const wchar_t*>(3602),
                                               A<int>(3603), A<unsigned>(3604));
         },
         {3601, 3602, 3603, 3604}},
        {37,
         "vxSetSQLCode",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 37, A<const CXYString<wchar_t>*>(3701)); },
         {3701}},
        {38,
         "xParseFirst",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 38, A<const wchar_t*>(3801), A<unsigned>(3802)); },
         {3801, 3802}},
        {39,
         "xParseLast",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 39, A<const wchar_t*>(3901), A<unsigned>(3902)); },
         {3901, 3902}},
        {40,
         "xParseNext",
         [](void* pi) {
             return kvsqltest::nResultat<void>(pi, 40, A<const wchar_t*>(4001), A<long>(4002), A<unsigned>(4003));
         },
         {4001, 4002, 4003}},
        {41,
         "xParsePrevious",
         [](void* pi) {
             // Same signature as slot 40, but the record number 4102 does not arrive: the test
             // expects 1 there, with 4101 and 4103 unchanged.
             return kvsqltest::nResultat<void>(pi, 41, A<const wchar_t*>(4101), A<long>(4102), A<unsigned>(4103));
         },
         {4101, 4102, 4103}},
        {42,
         "xSearch",
         [](void* pi) {
             return kvsqltest::nResultat<void>(pi, 42, A<const wchar_t*>(4201), A<const CAny*>(4202),
                                               A<unsigned>(4203));
         },
         {4201, 4202, 4203}},
        {43,
         "xHAnnuleRecherche",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 43, A<const wchar_t*>(4301)); },
         {4301}},
        {44, "bGetHEnDehors", [](void* pi) { return kvsqltest::nResultat<bool>(pi, 44); }, {}},
        {45, "bGetHTrouve", [](void* pi) { return kvsqltest::nResultat<bool>(pi, 45); }, {}},
        {46,
         "xHExecuteVue",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 46, A<const wchar_t*>(4601)); },
         {4601}},
        {47, "piGetFilter", [](void* pi) { return kvsqltest::nResultat<ISQLFilter*>(pi, 47); }, {}},
        {48, "vbSnapShot", [](void* pi) { return kvsqltest::nResultat<bool>(pi, 48); }, {}},
        {49,
         "bStatAvailable",
         [](void* pi) { return kvsqltest::nResultat<bool>(pi, 49, A<const wchar_t*>(4901)); },
         {4901}},
        {50, "vxdwGetCharset", [](void* pi) { return kvsqltest::nResultat<uint32_t>(pi, 50); }, {}},
        {51, "StopFilling", [](void* pi) { return kvsqltest::nResultat<void>(pi, 51); }, {}},
        {52, "vbQuery", [](void* pi) { return kvsqltest::nResultat<bool>(pi, 52); }, {}},
        {53,
         "bFirstComponentInComposedKey",
         [](void* pi) { return kvsqltest::nResultat<bool>(pi, 53, A<const wchar_t*>(5301)); },
         {5301}},
        {54,
         "xSetFilterLeft_OldQueryOptimizer",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 54, A<ISQLFilter*>(5401)); },
         {5401}},
        {55,
         "xSetFilterJointureSelectionSeule_OldQueryOptimizer",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 55, A<ISQLFilter*>(5501)); },
         {5501}},
        {56,
         "xSetFilterJointureUniquement_OldQueryOptimizer",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 56, A<ISQLFilter*>(5601)); },
         {5601}},
        {57, "SetPartOffset", [](void* pi) { return kvsqltest::nResultat<void>(pi, 57, A<unsigned>(5701)); }, {5701}},
        {58,
         "piGetItemDataIndice",
         [](void* pi) { return kvsqltest::nResultat<IItemData*>(pi, 58, A<unsigned>(5801)); },
         {5801}},
        {59,
         "piGetCopyRecord",
         [](void* pi) {
             return kvsqltest::nResultat<IRecord*>(pi, 59, A<unsigned>(5901), A<IRecord*>(5902), A<CXError*>(5903));
         },
         {5901, 5902, 5903}},
        {60,
         "bHLitxxx",
         [](void* pi) {
             // The error object is only an address here, as in the other rows that take one, so
             // neither the proxy nor the fake may write an error during these calls.
             return kvsqltest::nResultat<bool>(pi, 60, A<const wchar_t*>(6001), A<CTableE::ePARSEDIRECTION>(6002),
                                               A<long>(6003), A<unsigned>(6004), A<CXError*>(6005));
         },
         {6001, 6002, 6003, 6004, 6005}},
        {61,
         "bHLit",
         [](void* pi) {
             return kvsqltest::nResultat<bool>(pi, 61, A<long>(6101), A<unsigned>(6102), A<CXError*>(6103));
         },
         {6101, 6102, 6103}},
        {62,
         "piGetCopyDefaultRecord",
         [](void* pi) { return kvsqltest::nResultat<IRecord*>(pi, 62, A<unsigned>(6201), A<CXError*>(6202)); },
         {6201, 6202}},
        {63,
         "bHAjoute",
         [](void* pi) {
             return kvsqltest::nResultat<bool>(pi, 63, A<IRecord*>(6301), A<unsigned>(6302), A<CXError*>(6303));
         },
         {6301, 6302, 6303}},
        {64,
         "bHModifie",
         [](void* pi) {
             // Old and new record have the same type. 6401 and 6402 show that they arrive in that
             // order.
             return kvsqltest::nResultat<bool>(pi, 64, A<IRecord*>(6401), A<IRecord*>(6402), A<unsigned>(6403),
                                               A<CXError*>(6404));
         },
         {6401, 6402, 6403, 6404}},
        {65,
         "bHSupprime",
         [](void* pi) {
             return kvsqltest::nResultat<bool>(pi, 65, A<IRecord*>(6501), A<unsigned>(6502), A<CXError*>(6503));
         },
         {6501, 6502, 6503}},
        {66,
         "bHOuvre",
         [](void* pi) {
             return kvsqltest::nResultat<bool>(pi, 66, A<eACCESSNQ>(6601), A<unsigned>(6602), A<const wchar_t*>(6603),
                                               A<int>(6604), A<CXError*>(6605));
         },
         {6601, 6602, 6603, 6604, 6605}},
        {67,
         "pszHFiltre",
         [](void* pi) {
             // The filter text is a reference parameter and is sent as a pointer, as for slots 36
             // and 37.
             return kvsqltest::nResultat<const wchar_t*>(pi, 67, A<const CXYString<wchar_t>*>(6701), A<int>(6702),
                                                         A<CXError*>(6703));
         },
         {6701, 6702, 6703}},
        {68,
         "SetFiltreJoin",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 68, A<IExpEvaluable*>(6801)); },
         {6801}},
        {69,
         "xAddResetFilterEntry",
         [](void* pi) { return kvsqltest::nResultat<void>(pi, 69, A<IItemData*>(6901), A<IDataAccess*>(6902)); },
         {6901, 6902}},
        {70, "vExplain", [](void* pi) { return kvsqltest::nResultat<void>(pi, 70, A<INoeudXML*>(7001)); }, {7001}},
        {71,
         "vxHBuildKeyValueByIndice",
         [](void* pi) {
             return kvsqltest::nResultat<void>(pi, 71, A<CAny*>(7101), A<unsigned>(7102), A<unsigned>(7103),
                                               A<CAny**>(7104));
         },
         {7101, 7102, 7103, 7104}},
        {72,
         "vxllStatNbRecordRangeByIndice",
         [](void* pi) {
             return kvsqltest::nResultat<int64_t>(
                 pi, 72, A<unsigned>(7201), A<const CAny*>(7202), A<IDataAccess::ESTATEQ>(7203), A<const CAny*>(7204),
                 A<IDataAccess::ESTATEQ>(7205), A<IDataAccess::ESTATINC>(7206), A<int>(7207), A<int>(7208));
         },
         {7201, 7202, 7203, 7204, 7205, 7206, 7207, 7208}},
        {73,
         "bHOuvreInterne",
         [](void* pi) {
             return kvsqltest::nResultat<bool>(pi, 73, A<eACCESSNQ>(7301), A<unsigned>(7302), A<const wchar_t*>(7303),
                                               A<int>(7304), A<CXError*>(7305));
         },
         {7301, 7302, 7303, 7304, 7305}},
        {74, "viGetQueryAccess", [](void* pi) { return kvsqltest::nResultat<int>(pi, 74); }, {}},
        {75, "vRemplitTabItemDataRestant", [](void* pi) { return kvsqltest::nResultat<void>(pi, 75); }, {}},
        {76, "vxResetFilter", [](void* pi) { return kvsqltest::nResultat<void>(pi, 76, A<int>(7601)); }, {7601}},
        {77, "vInitTelemetry", [](void* pi) { return kvsqltest::nResultat<void>(pi, 77); }, {}},
        {78, "vpszGetPhysicalName", [](void* pi) { return kvsqltest::nResultat<const wchar_t*>(pi, 78); }, {}},
        {79,
         "vCalculateKeyValue",
         [](void* pi) {
             // The second argument is a CAny* and the third a const CAny*. Keeping the const in
             // the A calls keeps the function type equal to the declared one.
             return kvsqltest::nResultat<void>(pi, 79, A<unsigned>(7901), A<CAny*>(7902), A<const CAny*>(7903),
                                               A<unsigned>(7904));
         },
         {7901, 7902, 7903, 7904}},
        {80, "vpclGetDataAccess", [](void* pi) { return kvsqltest::nResultat<CDataAccess*>(pi, 80); }, {}},
        {81, "vpiUnproxy", [](void* pi) { return kvsqltest::nResultat<IDataAccess*>(pi, 81); }, {}},
        {82, "vbIsXBase", [](void* pi) { return kvsqltest::nResultat<bool>(pi, 82); }, {}},
        {83,
         "veHEtat",
         [](void* pi) {
             return kvsqltest::nResultat<int>(pi, 83, A<long>(8301), A<unsigned>(8302), A<CXError*>(8303));
         },
         {8301, 8302, 8303}},
        {84, "xSetQueryParseSequential", [](void* pi) { return kvsqltest::nResultat<void>(pi, 84); }, {}},
    };
}

}  // namespace kvsqltest

namespace {

using namespace kvsqltest;

// Runs the whole table against one proxy and one recorder, then checks how results travel back.
TEST(DataAccessProxy, EverySlotReachesTheSameOperationOfTheInnerAccess) {
    // The raw pointer is kept only to read the records. The proxy holds the reference, so this
    // pointer is dead after the release at the end of the test.
    CAccesEnregistreur* piInterne = new CAccesEnregistreur();
    IDataAccessProxy* piProxy = new IDataAccessProxy(piInterne);
    piProxy->AddRef();
    const std::vector<STLigne> lignes = Lignes();
    // Stops the test if a row was dropped or added: 84 - 3 + 1 = 82. Slots 0 to 2 are not in the
    // table.
    ASSERT_EQ(lignes.size(), 82u);  // slots 3 to 84
    for (const STLigne& l : lignes) {
        // Clearing before the call makes the count of 1 below refer to this row alone.
        piInterne->vAppels.clear();
        // The pointer becomes void* without adjustment, so the proxy's table of operations must be
        // the one at the start of the object.
        const uint64_t nRes = l.fnAppel(piProxy);
        if (l.nSlot == 81) {  // vpiUnproxy: the inner access, not passed on
            EXPECT_TRUE(piInterne->vAppels.empty());
            // Compared as IDataAccess*, the type the operation returns, so that both sides are
            // addresses of the same interface.
            EXPECT_EQ(nRes, V(static_cast<IDataAccess*>(piInterne)));
            continue;
        }
        // An assertion that ends the test, because the next line reads element 0 and would be out
        // of range if nothing had been recorded. It also catches an operation passed on twice.
        ASSERT_EQ(piInterne->vAppels.size(), 1u) << l.pszNom;
        const STAppel& a = piInterne->vAppels[0];
        EXPECT_EQ(a.nSlot, l.nSlot) << l.pszNom;
        // A copy, since the rows are const and two slots need a changed expectation. Slot 23 goes
        // from {2301, 2302, 2303} to {2301, 0, 2303}, and slot 41 from {4101, 4102, 4103} to
        // {4101, 1, 4103}.
        std::vector<uint64_t> attendu = l.vArgs;
        if (l.nSlot == 23) attendu[1] = 0;  // xHOuvre: options 0
        if (l.nSlot == 41) attendu[1] = 1;  // xParsePrevious: record 1
        EXPECT_EQ(a.vArgs, attendu) << l.pszNom;
    }
    // Results come back from the inner access.
    EXPECT_EQ(nResultat<const wchar_t*>(piProxy, 16), V(R_<const wchar_t*>(16)));
    // Together with the lines around it this covers the three kinds of result R_ makes: a pointer,
    // an integer (19 * 7 = 133) and a bool. The u suffixes make the deduced parameter types
    // unsigned, as the operation declares them.
    EXPECT_EQ(nResultat<int64_t>(piProxy, 19, 1u, 2u), uint64_t{19 * 7});
    EXPECT_EQ(nResultat<bool>(piProxy, 44), 1u);
    piProxy->dwRelease();
}

// The same two replacements seen through ordinary C++ calls and with realistic values, next to a
// read that is passed on unchanged.
TEST(DataAccessProxy, OpenOptionsAndPreviousRecordAreReplaced) {
    CAccesEnregistreur* piInterne = new CAccesEnregistreur();
    IDataAccessProxy proxy(piInterne);
    // The option bit is nonzero on purpose for the check: the recorded options must be 0, while
    // the access mode 2 stays as given.
    proxy.xHOuvre(2, 0x20000000u, L"CLIENT");
    // Record 12345 must arrive as 1, while the options, 4, are kept. Only the middle argument
    // changes.
    proxy.xParsePrevious(L"NOM", 12345, 0x4u);
    ASSERT_EQ(piInterne->vAppels.size(), 2u);
    EXPECT_EQ(piInterne->vAppels[0].vArgs, (std::vector<uint64_t>{2, 0, V(L"CLIENT")}));
    EXPECT_EQ(piInterne->vAppels[1].vArgs, (std::vector<uint64_t>{V(L"NOM"), 1, 4}));
    // The other reads keep the caller's record and options.
    proxy.xParseNext(L"NOM", 12345, 0x4u);
    // Index 2 because the list has not been cleared since the two calls above.
    EXPECT_EQ(piInterne->vAppels[2].vArgs, (std::vector<uint64_t>{V(L"NOM"), 12345, 4}));
}

// Follows the reference counts through a proxy, a proxy over that proxy, and the release of both.
TEST(DataAccessProxy, UnproxyGivesTheWrappedAccessOrTheEnginesOwnAnswer) {
    CAccesEnregistreur* piInterne = new CAccesEnregistreur();
    // The test takes a reference of its own, so the recorder outlives both proxies and its count
    // can still be read after they are gone.
    piInterne->AddRef();
    // The constructor takes a reference: the recorder goes from 1 to 2. The new proxy's own count
    // starts without one, hence the AddRef that follows.
    IDataAccessProxy* piProxy = new IDataAccessProxy(piInterne);
    piProxy->AddRef();
    // The pointer returned is borrowed. A caller must not release it, and it stays good only while
    // someone holds a reference.
    EXPECT_EQ(piProxy->vpiUnproxy(), piInterne);
    EXPECT_EQ(piInterne->dwGetRefCount(), 2u);  // no reference taken for the answer
    // A proxy over a proxy unwraps one level only.
    IDataAccessProxy* piDouble = new IDataAccessProxy(piProxy);
    piDouble->AddRef();
    // The outer proxy answers with what it wraps, here another proxy. Reaching the engine's access
    // takes a second call on that answer.
    EXPECT_EQ(piDouble->vpiUnproxy(), piProxy);
    // The plain engine access answers for itself.
    EXPECT_EQ(piInterne->vpiUnproxy(), R_<IDataAccess*>(81));
    piDouble->dwRelease();  // releases the proxy it wraps once, which still has the test's reference
    // Still 2: the inner proxy went from two references to one, so it is alive and keeps its hold
    // on the recorder.
    EXPECT_EQ(piInterne->dwGetRefCount(), 2u);
    // The last reference to this proxy. Going away, it gives back the one it took, and the
    // recorder drops from 2 to 1, the test's own.
    piProxy->dwRelease();
    EXPECT_EQ(piInterne->dwGetRefCount(), 1u);
    piInterne->dwRelease();
}

// Checks that the inner access is let go on the proxy's last release and not on an earlier one.
TEST(DataAccessProxy, LastReleaseReleasesTheInnerAccessOnce) {
    int nDetruit = 0;
    CAccesEnregistreur* piInterne = new CAccesEnregistreur();
    // Has to be set before the releases, and nDetruit must outlive the recorder, whose destructor
    // writes to it.
    piInterne->pnDetruit = &nDetruit;
    IDataAccessProxy* piProxy = new IDataAccessProxy(piInterne);
    // The only reference is the one taken by the proxy, so when the proxy lets go the recorder is
    // destroyed, which makes the release visible.
    EXPECT_EQ(piInterne->dwGetRefCount(), 1u);
    piProxy->AddRef();
    piProxy->AddRef();
    // The return value is the number of references left: 2 - 1 = 1.
    EXPECT_EQ(piProxy->dwRelease(), 1u);
    // Safe to read here because the proxy is still alive and still holds the recorder. After the
    // next release this field no longer exists.
    EXPECT_EQ(piInterne->nRelease, 0);
    // Through the raw slot 2, as a caller elsewhere releases.
    nResultat<uint32_t>(piProxy, 2);
    EXPECT_EQ(nDetruit, 1);
}

// A null inner access is accepted as long as no operation is passed on to it. The test calls only
// vpiUnproxy, AddRef and dwRelease, which the proxy handles itself.
TEST(DataAccessProxy, ProxyWithoutInnerAccessReleasesNothing) {
    IDataAccessProxy* piProxy = new IDataAccessProxy(nullptr);
    piProxy->AddRef();
    EXPECT_EQ(piProxy->vpiUnproxy(), nullptr);
    // Last release with nothing to let go. There is no value to check: the test passes by getting
    // through the call.
    piProxy->dwRelease();
}

}  // namespace
