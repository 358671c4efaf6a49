// A data access that stands in front of another one and passes every call
// on to it, with the same arguments, returning its result. Three operations
// differ: xHOuvre opens the inner access with options 0, xParsePrevious reads
// the inner access's previous record from record 1, and vpiUnproxy answers
// the inner access itself. The module creates none: the code that wraps an
// access creates the proxy over it.
#pragma once
#include "base/abi/IDataAccess.h"

// Lets code written against IDataAccess use another access through an intermediate object, with
// the inner access doing the work and holding the state. The proxy declares no reference counting
// methods of its own: its count is separate from the inner one, on which it holds a single
// reference from construction to destruction. A derived class can override chosen operations and
// leave the others forwarded. An operation added to the interface needs a forwarding override here
// too, since otherwise the call would stop at the base class instead of reaching the inner access.
class IDataAccessProxy : public IDataAccess {
public:
    // Takes one reference on the inner access (null allowed: nothing to
    // forward to, the owner must not call the operations then).
    explicit IDataAccessProxy(IDataAccess* piAcces);
    // Releases the inner access once.
    ~IDataAccessProxy() override;

    // A member by member copy would duplicate m_piAcces without an AddRef, and two destructors
    // would then release a single reference. With the copy deleted, moving is refused as well,
    // because no move constructor is generated.
    IDataAccessProxy(const IDataAccessProxy&) = delete;
    // Assignment would also overwrite the held pointer without releasing it, so the old inner
    // access would keep a reference that nobody gives back.
    IDataAccessProxy& operator=(const IDataAccessProxy&) = delete;

    // The operations, at the slots of the data access interface.
    IItemData* piGetItemData(const wchar_t* pszNom) override;  // 3
    // The trailing numbers follow the order of the interface. The slot of an override is fixed by
    // the base class declaration, so reordering the lines here changes nothing at run time;
    // override makes the compiler reject a signature that no longer matches.
    IItemData* vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                    IDataAccessE::eITEMSEARCHLEVEL eNiveau) override;  // 4
    IOpFullText* piGetOpFullText(const wchar_t* pszTable, const wchar_t* pszIndex, const wchar_t* pszTexte,
                                 int bTout) override;  // 5
    // The returned object is the inner access's answer and is not wrapped again, so a copy loses
    // the proxy's special handling of xHOuvre and xParsePrevious unless the caller wraps it.
    IDataAccessSqlOp* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                      unsigned nOptions) override;  // 6
    bool bGetInterfaceHashReference(IDataAccessSqlOp** ppiCopie, CHashTableBounce* pclCopies,
                                    unsigned nOptions) override;      // 7
    void vxSetFilter(ISQLFilter* piFiltre, int n1, int n2) override;  // 8
    ITableDesc* piGetTableDesc() override;                            // 9
    IItemData* piGetDefaultParsingItem() override;                    // 10
    // The order is access A with its item, access B with its item, a number, then a third access.
    // The accesses share one type, so a call has to be checked by position.
    void xAddResetFilterEntry_OldQueryOptimizer(IDataAccess* piAccesA, IItemData* piRubA, IDataAccess* piAccesB,
                                                IItemData* piRubB, int n, IDataAccess* piAccesC) override;  // 11
    ILink* piGetLink(ILinkE::eSIDE* peCote, const wchar_t* pszRubrique, const wchar_t* pszFichierLie,
                     const wchar_t* pszRubriqueLiee) override;                                                 // 12
    // The parse key is stored by the inner access; pszGetQueryParseKey reads it back from there,
    // so a key set directly on the inner access is seen through the proxy too.
    void xSetQueryParseKey(const wchar_t* pszCle, _eHORDER eOrdre) override;                                   // 13
    void xHConstruitValCle(CAny* pclValeurs, const wchar_t* pszCle, unsigned nMode, CAny** ppclCle) override;  // 14
    const wchar_t* pszGetQueryParseKey() override;                                                             // 15
    // The names and aliases returned are the inner access's own pointers, not copies made here.
    // The proxy gives no lifetime guarantee beyond that of the inner access.
    const wchar_t* pszGetName() override;                                                                      // 16
    const wchar_t* pszGetAliasNameInQuery() override;                                                          // 17
    int64_t vxllStatNbRecordRange(const wchar_t* pszCle, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                  const CAny* pclMax, IDataAccess::ESTATEQ eMax, IDataAccess::ESTATINC eInc, int n1,
                                  int n2) override;                                                               // 18
    int64_t xllHNbEnr(unsigned nMode, unsigned nOptions) override;                                                // 19
    int64_t xllStatNbRecord(const wchar_t* pszCle) override;                                                      // 20
    int64_t xllStatNbDDuplicates(const wchar_t* pszCle) override;                                                 // 21
    void xSetAliasNameInQuery(const wchar_t* pszAlias) override;                                                  // 22
    // The options parameter exists only to fit the interface: any value given is replaced by 0. A
    // caller that needs its options to take effect goes through bHOuvre, or calls the access given
    // by vpiUnproxy.
    void xHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom) override;                            // 23
    const wchar_t* pszGetALIASNAMEINQUERY() override;                                                             // 24
    // Here and in xHAjoute the options are unsigned long, where the other operations use unsigned.
    // The types have to stay exactly as in the interface for the override to hold.
    void xHModifie(long nEnregistrement, unsigned long nOptions, CInfoPathReplication* pclReplication) override;  // 25
    void xHAjoute(unsigned long nOptions, CDistinctRecordHash* pclDistinct,
                  CInfoPathReplication* pclReplication) override;   // 26
    void SetQueryMode() override;                                   // 27
    void SetDistinctRecord(int bDistinct) override;                 // 28
    // The part settings (option, number, percent, and the offset further down) are independent
    // calls passed on one at a time; the proxy neither combines them nor checks that they agree,
    // and imposes no order among them.
    void SetPartOption(eOPTIONSELECTPARTIEL eOption) override;      // 29
    void SetPartNumber(unsigned nNombre) override;                  // 30
    void SetPartPercent(int bPourcentage) override;                 // 31
    void SetHaving(IExpEvaluable* piHaving) override;               // 32
    void SetBreakable(int bInterruptible) override;                 // 33
    void vxExecuteSQLCommand(const wchar_t* pszCommande) override;  // 34
    int eGetAccessType() override;                                  // 35
    void xHCreeVue(ITTableau<_stITEMNAMEORDERED>& tabTri, const wchar_t* pszNom, int nMode,
                   unsigned nOptions) override;                                                           // 36
    void vxSetSQLCode(const CXYString<wchar_t>& sCode) override;                                          // 37
    void xParseFirst(const wchar_t* pszCle, unsigned nOptions) override;                                  // 38
    void xParseLast(const wchar_t* pszCle, unsigned nOptions) override;                                   // 39
    void xParseNext(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) override;             // 40
    // The record parameter has no effect: 1 is sent in its place, whether the caller gives 0, 1 or
    // 57. Only the key and the options reach the inner access as given.
    void xParsePrevious(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) override;         // 41
    void xSearch(const wchar_t* pszCle, const CAny* pclValeur, unsigned nOptions) override;               // 42
    void xHAnnuleRecherche(const wchar_t* pszCle) override;                                               // 43
    bool bGetHEnDehors() override;                                                                        // 44
    bool bGetHTrouve() override;                                                                          // 45
    void xHExecuteVue(const wchar_t* pszNom) override;                                                    // 46
    ISQLFilter* piGetFilter() override;                                                                   // 47
    bool vbSnapShot() override;                                                                           // 48
    bool bStatAvailable(const wchar_t* pszCle) override;                                                  // 49
    uint32_t vxdwGetCharset() override;                                                                   // 50
    void StopFilling() override;                                                                          // 51
    bool vbQuery() override;                                                                              // 52
    bool bFirstComponentInComposedKey(const wchar_t* pszRubrique) override;                               // 53
    void xSetFilterLeft_OldQueryOptimizer(ISQLFilter* piFiltre) override;                                 // 54
    void xSetFilterJointureSelectionSeule_OldQueryOptimizer(ISQLFilter* piFiltre) override;               // 55
    void xSetFilterJointureUniquement_OldQueryOptimizer(ISQLFilter* piFiltre) override;                   // 56
    void SetPartOffset(unsigned nDecalage) override;                                                      // 57
    IItemData* piGetItemDataIndice(unsigned nIndice) override;                                            // 58
    // This record-based group reports through a result and a CXError pointer. The pointer is
    // passed on even when null, so whether null is acceptable depends on the inner access, not on
    // this class.
    IRecord* piGetCopyRecord(unsigned nOptions, IRecord* piEnregistrement, CXError* pclErreur) override;  // 59
    bool bHLitxxx(const wchar_t* pszCle, CTableE::ePARSEDIRECTION eSens, long nEnregistrement, unsigned nOptions,
                  CXError* pclErreur) override;                                                                    // 60
    bool bHLit(long nEnregistrement, unsigned nOptions, CXError* pclErreur) override;                              // 61
    IRecord* piGetCopyDefaultRecord(unsigned nOptions, CXError* pclErreur) override;                               // 62
    bool bHAjoute(IRecord* piEnregistrement, unsigned nOptions, CXError* pclErreur) override;                      // 63
    bool bHModifie(IRecord* piAncien, IRecord* piNouveau, unsigned nOptions, CXError* pclErreur) override;         // 64
    bool bHSupprime(IRecord* piEnregistrement, unsigned nOptions, CXError* pclErreur) override;                    // 65
    // Keeps nOptions, in contrast with xHOuvre: options 5 arrive as 5. Changing a caller from one
    // form to the other therefore changes what the inner access is asked to do, not only how
    // errors are reported.
    bool bHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n, CXError* pclErreur) override;  // 66
    const wchar_t* pszHFiltre(const CXYString<wchar_t>& sFiltre, int n, CXError* pclErreur) override;              // 67
    void SetFiltreJoin(IExpEvaluable* piFiltre) override;                                                          // 68
    void xAddResetFilterEntry(IItemData* piRubrique, IDataAccess* piAcces) override;                               // 69
    void vExplain(INoeudXML* piNoeud) override;                                                                    // 70
    void vxHBuildKeyValueByIndice(CAny* pclValeurs, unsigned nIndice, unsigned nMode, CAny** ppclCle) override;    // 71
    // Same bounds, modes and trailing numbers as vxllStatNbRecordRange, with the key chosen by
    // index instead of by name. The index is not range checked here.
    int64_t vxllStatNbRecordRangeByIndice(unsigned nIndice, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                          const CAny* pclMax, IDataAccess::ESTATEQ eMax, IDataAccess::ESTATINC eInc,
                                          int n1, int n2) override;  // 72
    // Forwards to the operation of the same name, not to bHOuvre, so the inner access can still
    // tell the two kinds of opening apart.
    bool bHOuvreInterne(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n,
                        CXError* pclErreur) override;                                                         // 73
    int viGetQueryAccess() override;                                                                          // 74
    void vRemplitTabItemDataRestant() override;                                                               // 75
    void vxResetFilter(int n) override;                                                                       // 76
    void vInitTelemetry() override;                                                                           // 77
    const wchar_t* vpszGetPhysicalName() override;                                                            // 78
    // The destination pclCle comes before the source pclValeur, and only the source is const.
    // vxHBuildKeyValueByIndice has the opposite order, with the values first and the key last.
    void vCalculateKeyValue(unsigned nIndice, CAny* pclCle, const CAny* pclValeur, unsigned nMode) override;  // 79
    CDataAccess* vpclGetDataAccess() override;                                                                // 80
    // Gives the directly wrapped access, which may itself be a proxy. Calls made on the result
    // skip this object, so xHOuvre and xParsePrevious then receive the caller's own options and
    // record.
    IDataAccess* vpiUnproxy() override;                                                                       // 81
    bool vbIsXBase() override;                                                                                // 82
    int veHEtat(long nEnregistrement, unsigned nOptions, CXError* pclErreur) override;                        // 83
    void xSetQueryParseSequential() override;                                                                 // 84

private:
    // Counted reference, possibly null, set once by the constructor and released by the
    // destructor. It is the only state of the class.
    IDataAccess* m_piAcces;
};
