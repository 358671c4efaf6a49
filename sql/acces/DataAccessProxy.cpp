/*
 * Implements a forwarding layer: one pointer to an inner access is taken at construction, used by
 * the operations and given up at destruction. Settings such as filters, parse keys and part limits
 * go straight to the inner access, so nothing is cached here and two proxies over one inner access
 * see each other's changes. Results, error objects and exceptions come back untouched, since no
 * method catches or checks anything. The operations dereference the pointer without testing it, so
 * they need a proxy built over a non-null access.
 */
#include "sql/acces/DataAccessProxy.h"

// The member is set before the body runs, so the test and the AddRef below work on the stored
// pointer. The reference keeps the inner access counted for as long as the proxy exists, even if
// the caller gives up its own reference right after construction.
IDataAccessProxy::IDataAccessProxy(IDataAccess* piAcces) : m_piAcces(piAcces) {
    if (m_piAcces) m_piAcces->AddRef();
}

// Balances the AddRef of the constructor under the same null test. The pointer is not reassigned
// in between, so the access released is the one that was counted; adding code that changes
// m_piAcces would have to move the reference too.
IDataAccessProxy::~IDataAccessProxy() {
    if (m_piAcces) m_piAcces->dwRelease();
}

// Every operation passes its call on unchanged, but for the three named in
// the header: the options of xHOuvre and the record of xParsePrevious are
// replaced, and vpiUnproxy answers the inner access without a reference.
IItemData* IDataAccessProxy::piGetItemData(const wchar_t* pszNom) { return m_piAcces->piGetItemData(pszNom); }
// The search level is handed on as received; the order file, item, level matters because the first
// two are both plain strings and a swap would still compile.
IItemData* IDataAccessProxy::vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                                  IDataAccessE::eITEMSEARCHLEVEL eNiveau) {
    return m_piAcces->vpiQuery_GetItemData(pszFichier, pszRubrique, eNiveau);
}
IOpFullText* IDataAccessProxy::piGetOpFullText(const wchar_t* pszTable, const wchar_t* pszIndex,
                                               const wchar_t* pszTexte, int bTout) {
    return m_piAcces->piGetOpFullText(pszTable, pszIndex, pszTexte, bTout);
}
// The copy is made by the inner access and returned as it is: no new proxy is put around it here.
// A caller that copies a context through the proxy therefore gets what the inner access produced,
// and calls on that copy do not pass through this object. The proxy does not add itself to
// pclCopies either.
IDataAccessSqlOp* IDataAccessProxy::vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                                    unsigned nOptions) {
    return m_piAcces->vxpiCopyContext(pclCopies, piInfo, nOptions);
}
// The address given by the caller goes down directly, so whatever the inner access writes through
// ppiCopie lands in the caller's variable. The lookup is the inner access's own: this method does
// not present the proxy as the object to look for.
bool IDataAccessProxy::bGetInterfaceHashReference(IDataAccessSqlOp** ppiCopie, CHashTableBounce* pclCopies,
                                                  unsigned nOptions) {
    return m_piAcces->bGetInterfaceHashReference(ppiCopie, pclCopies, nOptions);
}
// The filter is not kept here, and no reference is taken on it by this layer. piGetFilter likewise
// asks the inner access, so the two stay consistent without any state in the proxy.
void IDataAccessProxy::vxSetFilter(ISQLFilter* piFiltre, int n1, int n2) { m_piAcces->vxSetFilter(piFiltre, n1, n2); }
ITableDesc* IDataAccessProxy::piGetTableDesc() { return m_piAcces->piGetTableDesc(); }
IItemData* IDataAccessProxy::piGetDefaultParsingItem() { return m_piAcces->piGetDefaultParsingItem(); }
// The three accesses are passed as received, without calling vpiUnproxy on them. If the caller
// gives a proxy as piAccesB, the inner access receives that proxy and not the access behind it.
void IDataAccessProxy::xAddResetFilterEntry_OldQueryOptimizer(IDataAccess* piAccesA, IItemData* piRubA,
                                                              IDataAccess* piAccesB, IItemData* piRubB, int n,
                                                              IDataAccess* piAccesC) {
    m_piAcces->xAddResetFilterEntry_OldQueryOptimizer(piAccesA, piRubA, piAccesB, piRubB, n, piAccesC);
}
ILink* IDataAccessProxy::piGetLink(ILinkE::eSIDE* peCote, const wchar_t* pszRubrique, const wchar_t* pszFichierLie,
                                   const wchar_t* pszRubriqueLiee) {
    return m_piAcces->piGetLink(peCote, pszRubrique, pszFichierLie, pszRubriqueLiee);
}
void IDataAccessProxy::xSetQueryParseKey(const wchar_t* pszCle, _eHORDER eOrdre) {
    m_piAcces->xSetQueryParseKey(pszCle, eOrdre);
}
// The proxy takes no ownership of the key delivered through ppclCle; the caller deals with it
// exactly as if it had called the inner access.
void IDataAccessProxy::xHConstruitValCle(CAny* pclValeurs, const wchar_t* pszCle, unsigned nMode, CAny** ppclCle) {
    m_piAcces->xHConstruitValCle(pclValeurs, pszCle, nMode, ppclCle);
}
const wchar_t* IDataAccessProxy::pszGetQueryParseKey() { return m_piAcces->pszGetQueryParseKey(); }
const wchar_t* IDataAccessProxy::pszGetName() { return m_piAcces->pszGetName(); }
const wchar_t* IDataAccessProxy::pszGetAliasNameInQuery() { return m_piAcces->pszGetAliasNameInQuery(); }
// Each bound travels with its own comparison mode: pclMin with eMin, then pclMax with eMax. Both
// modes have the same type, as do n1 and n2, so the compiler would not notice an exchange.
int64_t IDataAccessProxy::vxllStatNbRecordRange(const wchar_t* pszCle, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                                const CAny* pclMax, IDataAccess::ESTATEQ eMax,
                                                IDataAccess::ESTATINC eInc, int n1, int n2) {
    return m_piAcces->vxllStatNbRecordRange(pszCle, pclMin, eMin, pclMax, eMax, eInc, n1, n2);
}
int64_t IDataAccessProxy::xllHNbEnr(unsigned nMode, unsigned nOptions) { return m_piAcces->xllHNbEnr(nMode, nOptions); }
int64_t IDataAccessProxy::xllStatNbRecord(const wchar_t* pszCle) { return m_piAcces->xllStatNbRecord(pszCle); }
int64_t IDataAccessProxy::xllStatNbDDuplicates(const wchar_t* pszCle) {
    return m_piAcces->xllStatNbDDuplicates(pszCle);
}
void IDataAccessProxy::xSetAliasNameInQuery(const wchar_t* pszAlias) { m_piAcces->xSetAliasNameInQuery(pszAlias); }
// nOptions is accepted to match the interface but is not read: a call with options 5 reaches the
// inner access with 0, while eAcces and pszNom are kept. The replacement holds only for calls made
// on the proxy; an open that the inner access performs on itself does not come through here.
// bHOuvre and bHOuvreInterne forward their options unchanged.
void IDataAccessProxy::xHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom) {
    m_piAcces->xHOuvre(eAcces, 0, pszNom);
}
const wchar_t* IDataAccessProxy::pszGetALIASNAMEINQUERY() { return m_piAcces->pszGetALIASNAMEINQUERY(); }
void IDataAccessProxy::xHModifie(long nEnregistrement, unsigned long nOptions, CInfoPathReplication* pclReplication) {
    m_piAcces->xHModifie(nEnregistrement, nOptions, pclReplication);
}
void IDataAccessProxy::xHAjoute(unsigned long nOptions, CDistinctRecordHash* pclDistinct,
                                CInfoPathReplication* pclReplication) {
    m_piAcces->xHAjoute(nOptions, pclDistinct, pclReplication);
}
// This setter and the ones that follow change the inner access itself, so their effect outlives
// the proxy if someone else still holds a reference on that access.
void IDataAccessProxy::SetQueryMode() { m_piAcces->SetQueryMode(); }
void IDataAccessProxy::SetDistinctRecord(int bDistinct) { m_piAcces->SetDistinctRecord(bDistinct); }
void IDataAccessProxy::SetPartOption(eOPTIONSELECTPARTIEL eOption) { m_piAcces->SetPartOption(eOption); }
void IDataAccessProxy::SetPartNumber(unsigned nNombre) { m_piAcces->SetPartNumber(nNombre); }
void IDataAccessProxy::SetPartPercent(int bPourcentage) { m_piAcces->SetPartPercent(bPourcentage); }
void IDataAccessProxy::SetHaving(IExpEvaluable* piHaving) { m_piAcces->SetHaving(piHaving); }
void IDataAccessProxy::SetBreakable(int bInterruptible) { m_piAcces->SetBreakable(bInterruptible); }
void IDataAccessProxy::vxExecuteSQLCommand(const wchar_t* pszCommande) { m_piAcces->vxExecuteSQLCommand(pszCommande); }
int IDataAccessProxy::eGetAccessType() { return m_piAcces->eGetAccessType(); }
void IDataAccessProxy::xHCreeVue(ITTableau<_stITEMNAMEORDERED>& tabTri, const wchar_t* pszNom, int nMode,
                                 unsigned nOptions) {
    m_piAcces->xHCreeVue(tabTri, pszNom, nMode, nOptions);
}
void IDataAccessProxy::vxSetSQLCode(const CXYString<wchar_t>& sCode) { m_piAcces->vxSetSQLCode(sCode); }
void IDataAccessProxy::xParseFirst(const wchar_t* pszCle, unsigned nOptions) {
    m_piAcces->xParseFirst(pszCle, nOptions);
}
void IDataAccessProxy::xParseLast(const wchar_t* pszCle, unsigned nOptions) { m_piAcces->xParseLast(pszCle, nOptions); }
void IDataAccessProxy::xParseNext(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) {
    m_piAcces->xParseNext(pszCle, nEnregistrement, nOptions);
}
// nEnregistrement is not read: xParsePrevious(key, 57, 2) becomes xParsePrevious(key, 1, 2) on the
// inner access. The key and the options are kept. xParseNext passes its record through, so the two
// directions are not symmetrical for a caller that gives a value other than 1.
void IDataAccessProxy::xParsePrevious(const wchar_t* pszCle, long nEnregistrement, unsigned nOptions) {
    m_piAcces->xParsePrevious(pszCle, 1, nOptions);
}
void IDataAccessProxy::xSearch(const wchar_t* pszCle, const CAny* pclValeur, unsigned nOptions) {
    m_piAcces->xSearch(pszCle, pclValeur, nOptions);
}
void IDataAccessProxy::xHAnnuleRecherche(const wchar_t* pszCle) { m_piAcces->xHAnnuleRecherche(pszCle); }
bool IDataAccessProxy::bGetHEnDehors() { return m_piAcces->bGetHEnDehors(); }
bool IDataAccessProxy::bGetHTrouve() { return m_piAcces->bGetHTrouve(); }
void IDataAccessProxy::xHExecuteVue(const wchar_t* pszNom) { m_piAcces->xHExecuteVue(pszNom); }
ISQLFilter* IDataAccessProxy::piGetFilter() { return m_piAcces->piGetFilter(); }
bool IDataAccessProxy::vbSnapShot() { return m_piAcces->vbSnapShot(); }
bool IDataAccessProxy::bStatAvailable(const wchar_t* pszCle) { return m_piAcces->bStatAvailable(pszCle); }
uint32_t IDataAccessProxy::vxdwGetCharset() { return m_piAcces->vxdwGetCharset(); }
void IDataAccessProxy::StopFilling() { m_piAcces->StopFilling(); }
bool IDataAccessProxy::vbQuery() { return m_piAcces->vbQuery(); }
bool IDataAccessProxy::bFirstComponentInComposedKey(const wchar_t* pszRubrique) {
    return m_piAcces->bFirstComponentInComposedKey(pszRubrique);
}
void IDataAccessProxy::xSetFilterLeft_OldQueryOptimizer(ISQLFilter* piFiltre) {
    m_piAcces->xSetFilterLeft_OldQueryOptimizer(piFiltre);
}
void IDataAccessProxy::xSetFilterJointureSelectionSeule_OldQueryOptimizer(ISQLFilter* piFiltre) {
    m_piAcces->xSetFilterJointureSelectionSeule_OldQueryOptimizer(piFiltre);
}
void IDataAccessProxy::xSetFilterJointureUniquement_OldQueryOptimizer(ISQLFilter* piFiltre) {
    m_piAcces->xSetFilterJointureUniquement_OldQueryOptimizer(piFiltre);
}
void IDataAccessProxy::SetPartOffset(unsigned nDecalage) { m_piAcces->SetPartOffset(nDecalage); }
IItemData* IDataAccessProxy::piGetItemDataIndice(unsigned nIndice) { return m_piAcces->piGetItemDataIndice(nIndice); }
IRecord* IDataAccessProxy::piGetCopyRecord(unsigned nOptions, IRecord* piEnregistrement, CXError* pclErreur) {
    return m_piAcces->piGetCopyRecord(nOptions, piEnregistrement, pclErreur);
}
// Unlike xParsePrevious, this reading path keeps nEnregistrement whatever the direction in eSens,
// so a record of 57 stays 57.
bool IDataAccessProxy::bHLitxxx(const wchar_t* pszCle, CTableE::ePARSEDIRECTION eSens, long nEnregistrement,
                                unsigned nOptions, CXError* pclErreur) {
    return m_piAcces->bHLitxxx(pszCle, eSens, nEnregistrement, nOptions, pclErreur);
}
bool IDataAccessProxy::bHLit(long nEnregistrement, unsigned nOptions, CXError* pclErreur) {
    return m_piAcces->bHLit(nEnregistrement, nOptions, pclErreur);
}
IRecord* IDataAccessProxy::piGetCopyDefaultRecord(unsigned nOptions, CXError* pclErreur) {
    return m_piAcces->piGetCopyDefaultRecord(nOptions, pclErreur);
}
bool IDataAccessProxy::bHAjoute(IRecord* piEnregistrement, unsigned nOptions, CXError* pclErreur) {
    return m_piAcces->bHAjoute(piEnregistrement, nOptions, pclErreur);
}
// The old record comes first and the new one second. Both are IRecord pointers, so only the order
// tells them apart.
bool IDataAccessProxy::bHModifie(IRecord* piAncien, IRecord* piNouveau, unsigned nOptions, CXError* pclErreur) {
    return m_piAcces->bHModifie(piAncien, piNouveau, nOptions, pclErreur);
}
bool IDataAccessProxy::bHSupprime(IRecord* piEnregistrement, unsigned nOptions, CXError* pclErreur) {
    return m_piAcces->bHSupprime(piEnregistrement, nOptions, pclErreur);
}
bool IDataAccessProxy::bHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n, CXError* pclErreur) {
    return m_piAcces->bHOuvre(eAcces, nOptions, pszNom, n, pclErreur);
}
const wchar_t* IDataAccessProxy::pszHFiltre(const CXYString<wchar_t>& sFiltre, int n, CXError* pclErreur) {
    return m_piAcces->pszHFiltre(sFiltre, n, pclErreur);
}
void IDataAccessProxy::SetFiltreJoin(IExpEvaluable* piFiltre) { m_piAcces->SetFiltreJoin(piFiltre); }
// As with the longer variant above, piAcces is not unwrapped before it is handed on.
void IDataAccessProxy::xAddResetFilterEntry(IItemData* piRubrique, IDataAccess* piAcces) {
    m_piAcces->xAddResetFilterEntry(piRubrique, piAcces);
}
void IDataAccessProxy::vExplain(INoeudXML* piNoeud) { m_piAcces->vExplain(piNoeud); }
void IDataAccessProxy::vxHBuildKeyValueByIndice(CAny* pclValeurs, unsigned nIndice, unsigned nMode, CAny** ppclCle) {
    m_piAcces->vxHBuildKeyValueByIndice(pclValeurs, nIndice, nMode, ppclCle);
}
int64_t IDataAccessProxy::vxllStatNbRecordRangeByIndice(unsigned nIndice, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                                        const CAny* pclMax, IDataAccess::ESTATEQ eMax,
                                                        IDataAccess::ESTATINC eInc, int n1, int n2) {
    return m_piAcces->vxllStatNbRecordRangeByIndice(nIndice, pclMin, eMin, pclMax, eMax, eInc, n1, n2);
}
bool IDataAccessProxy::bHOuvreInterne(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n,
                                      CXError* pclErreur) {
    return m_piAcces->bHOuvreInterne(eAcces, nOptions, pszNom, n, pclErreur);
}
int IDataAccessProxy::viGetQueryAccess() { return m_piAcces->viGetQueryAccess(); }
void IDataAccessProxy::vRemplitTabItemDataRestant() { m_piAcces->vRemplitTabItemDataRestant(); }
void IDataAccessProxy::vxResetFilter(int n) { m_piAcces->vxResetFilter(n); }
void IDataAccessProxy::vInitTelemetry() { m_piAcces->vInitTelemetry(); }
const wchar_t* IDataAccessProxy::vpszGetPhysicalName() { return m_piAcces->vpszGetPhysicalName(); }
void IDataAccessProxy::vCalculateKeyValue(unsigned nIndice, CAny* pclCle, const CAny* pclValeur, unsigned nMode) {
    m_piAcces->vCalculateKeyValue(nIndice, pclCle, pclValeur, nMode);
}
// The call travels down the whole chain: with a proxy A over a proxy B over an access C, A asks B,
// which asks C, and the answer of C comes back.
CDataAccess* IDataAccessProxy::vpclGetDataAccess() { return m_piAcces->vpclGetDataAccess(); }
// Peels one layer only and does not recurse: with A over B over C, A answers B. The result is null
// for a proxy built over null, and this is the one operation that can be called in that state. The
// pointer is borrowed, so a caller that keeps it beyond the proxy's life must take its own
// reference.
IDataAccess* IDataAccessProxy::vpiUnproxy() { return m_piAcces; }
bool IDataAccessProxy::vbIsXBase() { return m_piAcces->vbIsXBase(); }
int IDataAccessProxy::veHEtat(long nEnregistrement, unsigned nOptions, CXError* pclErreur) {
    return m_piAcces->veHEtat(nEnregistrement, nOptions, pclErreur);
}
void IDataAccessProxy::xSetQueryParseSequential() { m_piAcces->xSetQueryParseSequential(); }
