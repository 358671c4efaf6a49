// The statements, expressions and filters that the SQL module hands to the
// database engine: each operation at the slot its interface fixes.
#include <gtest/gtest.h>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IExpEvaluable.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

using kvabitest::CJournalSlots;
using kvabitest::V;

namespace {

// Every operation writes the slot its interface places it at.
class CFakeSQLInterval final : public ISQLInterval {
public:
    // The journal belongs to the test body and is the only means by which a call through the table
    // is observed, because the returned values are discarded.
    CJournalSlots& j;
    explicit CFakeSQLInterval(CJournalSlots& jj) : j(jj) {}
    CAny* pclGetValMin() override {
        j.Note(0);
        return nullptr;
    }
    bool bIsMinIn() override {
        j.Note(1);
        return false;
    }
    CAny* pclGetValMax() override {
        j.Note(2);
        return nullptr;
    }
    bool bIsMaxIn() override {
        j.Note(3);
        return false;
    }
    bool bIsActif() override {
        j.Note(4);
        return false;
    }
    // This copy operation and bGetInterfaceHashReference come as neighbours in ISQLInterval,
    // ISQLFilter and IExpEvaluable, but not at the same place: 5 and 6 here and in IExpEvaluable,
    // 24 and 25 in the filter. A number cannot be carried over from one interface to another.
    ISQLInterval* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        j.Note(5);
        return nullptr;
    }
    bool bGetInterfaceHashReference(ISQLInterval**, CHashTableBounce*, unsigned) override {
        j.Note(6);
        return false;
    }
};

// Numbering starts at 3. The three entries before xInit must have bodies in ISQLFilter or its
// bases, since this class leaves them alone and is still instantiated. From 3 to 42 there is no
// gap, so forty operations are checked.
class CFakeSQLFilter final : public ISQLFilter {
public:
    CJournalSlots& j;
    explicit CFakeSQLFilter(CJournalSlots& jj) : j(jj) {}
    // The two overloads of xInit hold neighbouring slots. In the Itanium layout their order in the
    // table follows the order of their declarations, and the name cannot tell them apart, so each
    // notes its own number: exchanged, the first row would give "slot 3 reached 4;".
    void xInit(const CXYString<wchar_t>&, int, const wchar_t*) override { j.Note(3); }
    void xInit(const wchar_t*, const CAny*, int, const CAny*, int, const CXYString<wchar_t>&, int) override {
        j.Note(4);
    }
    const wchar_t* pszGetParseKey() override {
        j.Note(5);
        return nullptr;
    }
    CTTableau<ISQLInterval*>* pclGetTabInterval() override {
        j.Note(6);
        return nullptr;
    }
    int nGetNbInterval() override {
        j.Note(7);
        return 0;
    }
    INQFilter* piGetNQFilter() override {
        j.Note(8);
        return nullptr;
    }
    int bDuplicateRecord() override {
        j.Note(9);
        return 0;
    }
    int nGetNbPlage() override {
        j.Note(10);
        return 0;
    }
    int nGetPlageEnCours() override {
        j.Note(11);
        return 0;
    }
    void xChangePlage(int) override { j.Note(12); }
    void xPremierePlage() override { j.Note(13); }
    void xDernierePlage() override { j.Note(14); }
    bool xbPlageSuivante() override {
        j.Note(15);
        return false;
    }
    bool xbPlagePrecedente() override {
        j.Note(16);
        return false;
    }
    void xReset(int) override { j.Note(17); }
    bool bAucunEnreg() override {
        j.Note(18);
        return false;
    }
    bool bConditionDansFiltre() override {
        j.Note(19);
        return false;
    }
    bool xbEvalue(int) override {
        j.Note(20);
        return false;
    }
    void SwitchFilter(const wchar_t*, int) override { j.Note(21); }
    int xnSauvePosition() override {
        j.Note(22);
        return 0;
    }
    void xRestaurePosition(int, int) override { j.Note(23); }
    ISQLFilter* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        j.Note(24);
        return nullptr;
    }
    bool bGetInterfaceHashReference(ISQLFilter**, CHashTableBounce*, unsigned) override {
        j.Note(25);
        return false;
    }
    bool bPlageVide() override {
        j.Note(26);
        return false;
    }
    void xSetParseKey(const wchar_t*) override { j.Note(27); }
    int nGetVersionInterface() override {
        j.Note(28);
        return 0;
    }
    // A reference parameter travels as an address in this layout, so the row can give a null one
    // for the const CAny&. That holds only as long as the override does not touch the parameter.
    bool bRepositionneDansPlage(ISQLFilter*, const CAny&, int*) override {
        j.Note(29);
        return false;
    }
    void AddRefPosition(int) override { j.Note(30); }
    // The two ReleasePosition overloads differ only by a trailing unsigned. A caller compiled
    // against the opposite order would reach the two-argument body through slot 31 without having
    // set its second argument, which is why both numbers are pinned.
    void ReleasePosition(int) override { j.Note(31); }
    void ReleasePosition(int, unsigned) override { j.Note(32); }
    void AddRefPositionCopyOfContext(CContext*, CHashTableBounce*, ICopyContextInfo*, ISQLFilter*, int) override {
        j.Note(33);
    }
    uint32_t dwGetIdFromObject() override {
        j.Note(34);
        return 0;
    }
    void GetSQLCode(CXYString<wchar_t>*, IDataAccess*) override { j.Note(35); }
    int vnIgnoreCondition(IDataAccess*) override {
        j.Note(36);
        return 0;
    }
    // This operation and vbPlageParseOnOrderBy have the same parameters and result, so an exchange
    // of 37 and 38 in the interface would still compile for callers and implementers. The journal
    // is what reveals it.
    bool vbGlobalParseOnOrderBy(IDataAccess*, IItem*, ECmpSortOrder*) override {
        j.Note(37);
        return false;
    }
    bool vbPlageParseOnOrderBy(IDataAccess*, IItem*, ECmpSortOrder*) override {
        j.Note(38);
        return false;
    }
    void vRemplitTabItemDataRestant() override { j.Note(39); }
    bool vbSequentialScan() override {
        j.Note(40);
        return false;
    }
    bool xbResetJointureValeur(IItemData*, const CAny&) override {
        j.Note(41);
        return false;
    }
    // Last entry that is checked. An operation appended after it goes unnoticed here unless it is
    // pure, in which case the fake can no longer be instantiated and the test stops compiling.
    uint32_t dwGetVersionParcours() override {
        j.Note(42);
        return 0;
    }
};

class CFakeNQFilter final : public INQFilter {
public:
    CJournalSlots& j;
    explicit CFakeNQFilter(CJournalSlots& jj) : j(jj) {}
    // Returns the string by value, built empty. The caller provides the room for such a result and
    // passes its address, so slot 0 has to be called with the true result type through KV_SLOT_R;
    // a call made as void would leave the override without that address.
    CXYString<wchar_t> clGetConditionPlus() override {
        j.Note(0);
        return {};
    }
    const wchar_t* pszGetNomCle() override {
        j.Note(1);
        return nullptr;
    }
    ISQLInterval* piGetThisInterval() override {
        j.Note(2);
        return nullptr;
    }
};

// Covers slots 3 to 33 without a gap, thirty-one operations. The three entries before nGetVersion
// are left to the interface, as in CFakeSQLFilter.
class CFakeSQLParserInformation final : public ISQLParserInformation {
public:
    CJournalSlots& j;
    explicit CFakeSQLParserInformation(CJournalSlots& jj) : j(jj) {}
    int nGetVersion() override {
        j.Note(3);
        return 0;
    }
    void xInit(ITableManager*, const wchar_t*, const wchar_t*) override { j.Note(4); }
    const wchar_t* pszGetCondition() override {
        j.Note(5);
        return nullptr;
    }
    // Four operations without arguments return a CTabValParser pointer: 6, 15, 18 and 19. With the
    // same signature throughout, a wrong order in the interface would hand a caller a different
    // table of the right type, so nothing but the noted number would show it.
    CTabValParser* pclGetTabValParser() override {
        j.Note(6);
        return nullptr;
    }
    const wchar_t* pszGetRequete() override {
        j.Note(7);
        return nullptr;
    }
    int nGetNewWhereClausePos() override {
        j.Note(8);
        return 0;
    }
    int nGetCurrentWhereClauseStart() override {
        j.Note(9);
        return 0;
    }
    int nGetCurrentWhereClauseStop() override {
        j.Note(10);
        return 0;
    }
    // Start and stop are not always neighbours in this table. The pairs for WHERE (9 and 10) and
    // HAVING (13 and 14) are, but the ORDER BY start is at 11 and its stop at 28. Go by the
    // numbers and not by the grouping of the names when looking for a slot.
    int nGetOrderByStart() override {
        j.Note(11);
        return 0;
    }
    IEnumInfoRubrique* piGetEnumInfoRubrique() override {
        j.Note(12);
        return nullptr;
    }
    int nGetCurrentHavingClauseStart() override {
        j.Note(13);
        return 0;
    }
    int nGetCurrentHavingClauseStop() override {
        j.Note(14);
        return 0;
    }
    CTabValParser* pclGetTabValParserHaving() override {
        j.Note(15);
        return nullptr;
    }
    const wchar_t* pszGetConditionHaving() override {
        j.Note(16);
        return nullptr;
    }
    IExpOpExpression* pclGetExpressionFiltre() override {
        j.Note(17);
        return nullptr;
    }
    CTabValParser* pclGetTabValParserTable() override {
        j.Note(18);
        return nullptr;
    }
    CTabValParser* pclGetTabValParserParametre() override {
        j.Note(19);
        return nullptr;
    }
    int bDLLCompatible(unsigned, unsigned, unsigned*) override {
        j.Note(20);
        return 0;
    }
    INAItemDescription* xpiGetNAItemDescription(IInfoRubrique*) override {
        j.Note(21);
        return nullptr;
    }
    INAItemDescription* xpiGetNAItemDescription(const wchar_t*, const wchar_t*) override {
        j.Note(22);
        return nullptr;
    }
    // The overloads at 23 and 24 each take a single pointer and return the same type, so the raw
    // calls look identical. Only the number noted shows which of the two the table holds.
    INQDataSourceDescription* xpiGetNADataSourceDescription(IInfoFrom*) override {
        j.Note(23);
        return nullptr;
    }
    INQDataSourceDescription* xpiGetNADataSourceDescription(const wchar_t*) override {
        j.Note(24);
        return nullptr;
    }
    // Its place counts whatever its name says: without it eGetType would move from 26 to 25 and
    // the later operations with it, and the row for 26 would report "slot 26 reached 27;".
    void m124EmptyMethodISQLParserInformation() override { j.Note(25); }
    int eGetType() override {
        j.Note(26);
        return 0;
    }
    IExpOpExpression* pclGetExpressionHaving() override {
        j.Note(27);
        return nullptr;
    }
    int nGetOrderByStop() override {
        j.Note(28);
        return 0;
    }
    int nGetGroupByStart() override {
        j.Note(29);
        return 0;
    }
    int nGetGroupByStop() override {
        j.Note(30);
        return 0;
    }
    int nGetNewSelectClausePos() override {
        j.Note(31);
        return 0;
    }
    const wchar_t* xpszGetPhysicalName(const wchar_t*) override {
        j.Note(32);
        return nullptr;
    }
    void GetCurrentPhysicalName(const wchar_t*, wchar_t*) override { j.Note(33); }
};

// Twenty-one operations fill slots 0 to 20 without a gap. Names shared with ISQLParserInformation
// do not share its numbers: eGetType is at 0 here and at 26 there, piGetEnumInfoRubrique at 3 here
// and at 12 there.
class CFakeCommandeSql final : public ICommandeSql {
public:
    CJournalSlots& j;
    explicit CFakeCommandeSql(CJournalSlots& jj) : j(jj) {}
    int eGetType() override {
        j.Note(0);
        return 0;
    }
    IUpdate* piGetUpdate() override {
        j.Note(1);
        return nullptr;
    }
    IInsert* piGetInsert() override {
        j.Note(2);
        return nullptr;
    }
    IEnumInfoRubrique* piGetEnumInfoRubrique() override {
        j.Note(3);
        return nullptr;
    }
    IExpOpExpression* piGetTreeWhere() override {
        j.Note(4);
        return nullptr;
    }
    int nGetNbReqUnion() override {
        j.Note(5);
        return 0;
    }
    ICommandeSql* piGetReqUnion(int) override {
        j.Note(6);
        return nullptr;
    }
    IDataAccess* piGetDataAccess() override {
        j.Note(7);
        return nullptr;
    }
    IExpOpExpression* piGetTreeHaving() override {
        j.Note(8);
        return nullptr;
    }
    // A reference cannot be null, so the override gives back its own address under the expected
    // type instead of building a CTabFichierRequete. This serves only because the row for 9 drops
    // the result; the reference must not be read through.
    CTabFichierRequete& clGetTabFichierRequete() override {
        j.Note(9);
        return *reinterpret_cast<CTabFichierRequete*>(this);
    }
    uint32_t dwExternalRelease() override {
        j.Note(10);
        return 0;
    }
    bool bUnionImplicite() override {
        j.Note(11);
        return false;
    }
    // Four operations return another ICommandeSql: 6, 12, 14 and 17. The last three take no
    // argument, so the compiler would not object if they changed places in the interface.
    ICommandeSql* piGetInsertSource() override {
        j.Note(12);
        return nullptr;
    }
    // IExpEvaluable has a vbGetSQL as well, at 11 and without the int. Here the row for 13 has to
    // pass both arguments.
    bool vbGetSQL(CXYString<wchar_t>*, int) override {
        j.Note(13);
        return false;
    }
    ICommandeSql* vpiGetReqSource() override {
        j.Note(14);
        return nullptr;
    }
    // The tagRECT& is an address as far as the call goes, so a single V fills it. The operations
    // at 16 and 19 start in the same way but take an extra int, which their rows give as 0.
    const wchar_t* vpszGetCreateAlterTableName(tagRECT&) override {
        j.Note(15);
        return nullptr;
    }
    const wchar_t* vpszGetDropObjectName(tagRECT&, int) override {
        j.Note(16);
        return nullptr;
    }
    ICommandeSql* piGetExplainSource() override {
        j.Note(17);
        return nullptr;
    }
    bool vbIsUnionAll() override {
        j.Note(18);
        return false;
    }
    const wchar_t* vpszGetGrantTableOrViewName(tagRECT&, int) override {
        j.Note(19);
        return nullptr;
    }
    int veGetDropType() override {
        j.Note(20);
        return 0;
    }
};

// Slots 0 to 21 without a gap. The enumerators take an unsigned& that the fake neither reads nor
// advances, so their rows can give a null address for it. Many of them have one and the same
// signature, which leaves the noted number as the only sign of their order.
class CFakeEnumInfoRubrique final : public IEnumInfoRubrique {
public:
    CJournalSlots& j;
    explicit CFakeEnumInfoRubrique(CJournalSlots& jj) : j(jj) {}
    IInfoRubrique* piEnumRubriqueOUT(unsigned&) override {
        j.Note(0);
        return nullptr;
    }
    IInfoRubrique* piEnumRubriqueHaving(unsigned&) override {
        j.Note(1);
        return nullptr;
    }
    IInfoRubrique* piEnumRubriqueGroupe(unsigned&) override {
        j.Note(2);
        return nullptr;
    }
    IInfoRubrique* piEnumRubriqueAll(unsigned&) override {
        j.Note(3);
        return nullptr;
    }
    int nGetNbRubriqueGroupe() override {
        j.Note(4);
        return 0;
    }
    IInfoRubrique* piEnumRubriqueOrderBy(unsigned&) override {
        j.Note(5);
        return nullptr;
    }
    IInfoFrom* piEnumFichierFrom(unsigned&) override {
        j.Note(6);
        return nullptr;
    }
    // Not to be confused with piEnumRubriqueOrderBy at 5: same parameter, same result type, two
    // slots further on.
    IInfoRubrique* piEnumRubriqueClauseOrder(unsigned&) override {
        j.Note(7);
        return nullptr;
    }
    IInfoRubrique* piEnumRubriqueClauseGroupe(unsigned&) override {
        j.Note(8);
        return nullptr;
    }
    const wchar_t* pszEnumNomParametre(unsigned&) override {
        j.Note(9);
        return nullptr;
    }
    const wchar_t* pszGetNomUnion() override {
        j.Note(10);
        return nullptr;
    }
    ITTableau<IExpOpExpression*>* vpiEnumJointureON() override {
        j.Note(11);
        return nullptr;
    }
    bool bDistinct() override {
        j.Note(12);
        return false;
    }
    // The empty braces value-initialise the result, so the fake depends on no particular member of
    // eOPTIONSELECTPARTIEL.
    eOPTIONSELECTPARTIEL ePartiel() override {
        j.Note(13);
        return {};
    }
    bool bPourCent() override {
        j.Note(14);
        return false;
    }
    IInfoRubrique* piEnumRubriqueUpdate(unsigned&) override {
        j.Note(15);
        return nullptr;
    }
    IInfoRubrique* piEnumRubriqueInsert(unsigned&) override {
        j.Note(16);
        return nullptr;
    }
    int eGetOptionJointure() override {
        j.Note(17);
        return 0;
    }
    ITTableau<IInfoJointure*>* piGetListeInfoJointure() override {
        j.Note(18);
        return nullptr;
    }
    // Slots 19 and 20 both return an IExpEvaluable pointer and take nothing. Exchanged, they would
    // give a caller the one expression in place of the other without a word from the compiler.
    IExpEvaluable* piGetPartielOffset() override {
        j.Note(19);
        return nullptr;
    }
    IExpEvaluable* piGetPartielNbElement() override {
        j.Note(20);
        return nullptr;
    }
    // Sits after the other enumerators, at 21. An operation placed at the end leaves the existing
    // numbers as they are, whereas one inserted beside piEnumRubriqueOUT at 0 would shift the
    // operations behind it.
    IInfoRubrique* piEnumRubriqueInvisibleEtOUT(unsigned&) override {
        j.Note(21);
        return nullptr;
    }
};

// Starts at 3 and runs to 33 without a gap. Three names come twice, once with an IDataAccess* and
// once without: nGetTaillePhysique at 7 and 13, eGetTypeNQ at 8 and 14, clGetValeurDefaut at 12
// and 15. A number must therefore be matched with the parameter list and not with the name alone.
class CFakeInfoRubrique final : public IInfoRubrique {
public:
    CJournalSlots& j;
    explicit CFakeInfoRubrique(CJournalSlots& jj) : j(jj) {}
    const wchar_t* pszGetNomFichier() override {
        j.Note(3);
        return nullptr;
    }
    const wchar_t* pszGetNomRubrique() override {
        j.Note(4);
        return nullptr;
    }
    const wchar_t* pszGetNomRubriqueOriginale() override {
        j.Note(5);
        return nullptr;
    }
    int nGetIndice() override {
        j.Note(6);
        return 0;
    }
    int nGetTaillePhysique(IDataAccess*) override {
        j.Note(7);
        return 0;
    }
    int eGetTypeNQ(IDataAccess*) override {
        j.Note(8);
        return 0;
    }
    const wchar_t* vpszGetNomAlias() override {
        j.Note(9);
        return nullptr;
    }
    int eGetTypeRubrique() override {
        j.Note(10);
        return 0;
    }
    IInfoRubrique* piGetColonneAgregat() override {
        j.Note(11);
        return nullptr;
    }
    // The CAny comes back by value, so the row names it as the result type and the call supplies
    // room for it besides the IDataAccess*. Under a plain KV_SLOT there would be no such room for
    // the CAny this body builds. The form at 15 follows the same rule.
    CAny clGetValeurDefaut(IDataAccess*) override {
        j.Note(12);
        return {};
    }
    int nGetTaillePhysique() override {
        j.Note(13);
        return 0;
    }
    int eGetTypeNQ() override {
        j.Note(14);
        return 0;
    }
    CAny clGetValeurDefaut() override {
        j.Note(15);
        return {};
    }
    // Returns a pointer, unlike the two by-value forms at 12 and 15, so an ordinary KV_SLOT row is
    // right for it.
    CAny* pclGetValeurDefaut() override {
        j.Note(16);
        return nullptr;
    }
    IExpEvaluable* piGetNewColonneCalcule(IDataAccess*) override {
        j.Note(17);
        return nullptr;
    }
    int eGetOpExpression() override {
        j.Note(18);
        return 0;
    }
    const wchar_t* pszGetAliasColInterne() override {
        j.Note(19);
        return nullptr;
    }
    IExpOpExpression* piGetExpOpExpression() override {
        j.Note(20);
        return nullptr;
    }
    // The test calls this slot as returning void. That fits as long as a tagRECT comes back in
    // registers; were the structure to need an address from the caller, the row would have to
    // become KV_SLOT_R.
    tagRECT stGetPosition() override {
        j.Note(21);
        return {};
    }
    const wchar_t* pszGetNomFichierOriginal() override {
        j.Note(22);
        return nullptr;
    }
    int eGetOption() override {
        j.Note(23);
        return 0;
    }
    // Hands out its two numbers through pointers. vnGetIntegerPart and vnGetDecimalPart, at 29 and
    // 30, return one number each and need no IDataAccess*.
    void GetIntegerAndDecimalPart(IDataAccess*, int*, int*) override { j.Note(24); }
    CStringAggParameter* pclGetStringAggParameter() override {
        j.Note(25);
        return nullptr;
    }
    const wchar_t* pszGetUnicodeLocale(IDataAccess*) override {
        j.Note(26);
        return nullptr;
    }
    IEnumerationVM* vpiGetDescriptionEnumeration(IDataAccess*) override {
        j.Note(27);
        return nullptr;
    }
    ICombinaisonVM* vpiGetDescriptionCombinaison(IDataAccess*) override {
        j.Note(28);
        return nullptr;
    }
    int vnGetIntegerPart() override {
        j.Note(29);
        return 0;
    }
    int vnGetDecimalPart() override {
        j.Note(30);
        return 0;
    }
    bool vbIsInvisible() override {
        j.Note(31);
        return false;
    }
    int eGetJSONOnNull() override {
        j.Note(32);
        return 0;
    }
    // Same signature as piGetNewColonneCalcule at 17, so the noted number is the only difference
    // the test can see between the two.
    IExpEvaluable* piGetNewAggExpresion2(IDataAccess*) override {
        j.Note(33);
        return nullptr;
    }
};

class CFakeInsert final : public IInsert {
public:
    CJournalSlots& j;
    explicit CFakeInsert(CJournalSlots& jj) : j(jj) {}
    int nNbListeInsert() override {
        j.Note(0);
        return 0;
    }
    // The int stands between the statement and the error object, and the row keeps it there: V, V,
    // 0, V. In another order the body would receive a pointer where it declares an int, and an int
    // where it declares a pointer.
    bool bInsert(IDataAccess*, const ICommandeSql*, int, CXError*) override {
        j.Note(1);
        return false;
    }
    // IUpdate has an operation of the same name at the same slot 2, but without the ICommandeSql*,
    // so the two rows differ by one V.
    bool bValeurRubriqueDefinie(const wchar_t*, const ICommandeSql*) override {
        j.Note(2);
        return false;
    }
};

// The data access is handed over in vbInit, and vbUpdate takes only an error object, whereas
// IInsert receives the data access with each bInsert.
class CFakeUpdate final : public IUpdate {
public:
    CJournalSlots& j;
    explicit CFakeUpdate(CJournalSlots& jj) : j(jj) {}
    bool vbInit(IDataAccess*, CXError*) override {
        j.Note(0);
        return false;
    }
    bool vbUpdate(CXError*) override {
        j.Note(1);
        return false;
    }
    bool bValeurRubriqueDefinie(const wchar_t*) override {
        j.Note(2);
        return false;
    }
};

// Slots 3 to 20 without a gap. Several overrides are const, as the interface declares them:
// without the const they would be other functions, and the override keyword would refuse them.
// Constness changes neither the slot nor the way the call is made.
class CFakeExpEvaluable final : public IExpEvaluable {
public:
    CJournalSlots& j;
    explicit CFakeExpEvaluable(CJournalSlots& jj) : j(jj) {}
    bool bEvalue(CAny*) override {
        j.Note(3);
        return false;
    }
    // The two forms of xInit are not neighbours here: the one without argument is at 4, the one
    // with an IDataAccessSqlOp* at 7. Overloads cannot be assumed to be adjacent as they are in
    // ISQLFilter.
    void xInit() override { j.Note(4); }
    IExpEvaluable* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        j.Note(5);
        return nullptr;
    }
    bool bGetInterfaceHashReference(IExpEvaluable**, CHashTableBounce*, unsigned) override {
        j.Note(6);
        return false;
    }
    void xInit(IDataAccessSqlOp*) override { j.Note(7); }
    bool vbConstant(int) const override {
        j.Note(8);
        return false;
    }
    CXError* vpclGetEvaluationError() override {
        j.Note(9);
        return nullptr;
    }
    const wchar_t* vpszGetNomFullText() override {
        j.Note(10);
        return nullptr;
    }
    bool vbGetSQL(CXYString<wchar_t>*) override {
        j.Note(11);
        return false;
    }
    bool vbDeterministic() const override {
        j.Note(12);
        return false;
    }
    bool vbPrecise() const override {
        j.Note(13);
        return false;
    }
    int eGetTypeNQ() const override {
        j.Note(14);
        return 0;
    }
    int vnGetIntegerPart() const override {
        j.Note(15);
        return 0;
    }
    int vnGetDecimalPart() const override {
        j.Note(16);
        return 0;
    }
    int vnGetTaillePhysique() const override {
        j.Note(17);
        return 0;
    }
    IEnumerationVM* vpiGetEnumerationVM() const override {
        j.Note(18);
        return nullptr;
    }
    ICombinaisonVM* vpiGetCombinaisonVM() const override {
        j.Note(19);
        return nullptr;
    }
    void vRemplitTabItemDataRestant() override { j.Note(20); }
};

// The longest table of these tests: slots 0 to 50, fifty-one operations without a gap. It is also
// the one fake among the SQL interfaces that overrides AddRef and Release itself, so its numbering
// starts at 0 with them.
class CFakeExpOpExpression final : public IExpOpExpression {
public:
    CJournalSlots& j;
    explicit CFakeExpOpExpression(CJournalSlots& jj) : j(jj) {}
    // Returns 0 without counting anything. The fake is a local object of the test, so its life
    // ends with its block and no release may destroy it.
    uint32_t AddRef() override {
        j.Note(0);
        return 0;
    }
    uint32_t Release() override {
        j.Note(1);
        return 0;
    }
    int eGetTypeExpression() override {
        j.Note(2);
        return 0;
    }
    IExpOpExpression* piGetOperande1() override {
        j.Note(3);
        return nullptr;
    }
    IExpOpExpression* piGetOperande2() override {
        j.Note(4);
        return nullptr;
    }
    bool bIsAgregat() override {
        j.Note(5);
        return false;
    }
    bool bIsCalcul() override {
        j.Note(6);
        return false;
    }
    bool bOPCOL_IsAlias() override {
        j.Note(7);
        return false;
    }
    // Holds slot 8, as m141EmptyMethodExpOpExpression holds 32. Dropping one of them moves what
    // stands behind it by one place: without this one, the row for 9 would reach
    // pszOPCOL_GetNomTable and report "slot 9 reached 10;".
    void m65EmptyMethodExpOpExpression() const override { j.Note(8); }
    bool bOPCOL_IsAvecTable() override {
        j.Note(9);
        return false;
    }
    const wchar_t* pszOPCOL_GetNomTable() override {
        j.Note(10);
        return nullptr;
    }
    const wchar_t* pszOPCOL_GetNomRubrique() override {
        j.Note(11);
        return nullptr;
    }
    bool bOPLIT_GetValeur(CAny*) override {
        j.Note(12);
        return false;
    }
    int eOPPARAM_GetTypeParam() override {
        j.Note(13);
        return 0;
    }
    const wchar_t* pszOPPARAM_GetNomParam() override {
        j.Note(14);
        return nullptr;
    }
    // The operations marked OPLIKE hold 15 to 20, then 26 and 33, so the table is not grouped by
    // kind of expression and the neighbours are no guide to a slot. Those at 15 to 18 have one
    // signature and could be exchanged without a compile error.
    bool bOPLIKE_CommencePar() override {
        j.Note(15);
        return false;
    }
    bool bOPLIKE_FiniPar() override {
        j.Note(16);
        return false;
    }
    bool bOPLIKE_Contient() override {
        j.Note(17);
        return false;
    }
    bool bOPLIKE_NotLike() override {
        j.Note(18);
        return false;
    }
    IExpOpExpression* piOPLIKE_Parametre() override {
        j.Note(19);
        return nullptr;
    }
    const wchar_t* pszOPLIKE_LikeFormat() override {
        j.Note(20);
        return nullptr;
    }
    bool bOPBETWEEN_NotBetween() override {
        j.Note(21);
        return false;
    }
    // The two bounds at 22 and 23 have the same type and take nothing. If they changed places, a
    // caller would get the bounds reversed with no complaint from the compiler.
    IExpOpExpression* piOPBETWEEN_BorneMin() override {
        j.Note(22);
        return nullptr;
    }
    IExpOpExpression* piOPBETWEEN_BorneMax() override {
        j.Note(23);
        return nullptr;
    }
    // The tagRECT results at 24, 27 and 36 are called as void, under the same condition as the one
    // in CFakeInfoRubrique: the structure has to come back in registers.
    tagRECT stGetPosition() const override {
        j.Note(24);
        return {};
    }
    const wchar_t* pszOPCOL_GetNomAliasTable() override {
        j.Note(25);
        return nullptr;
    }
    bool bOPLIKE_CaseSensitive() override {
        j.Note(26);
        return false;
    }
    tagRECT stGetPositionExpression() const override {
        j.Note(27);
        return {};
    }
    bool bOPCOL_GetOuterJoin() override {
        j.Note(28);
        return false;
    }
    bool bOP_Not() override {
        j.Note(29);
        return false;
    }
    const wchar_t* pszGetExpression() override {
        j.Note(30);
        return nullptr;
    }
    int nOPCOL_GetIndice() override {
        j.Note(31);
        return 0;
    }
    void m141EmptyMethodExpOpExpression() const override { j.Note(32); }
    int eOPLIKE_GetLikeSpecial() const override {
        j.Note(33);
        return 0;
    }
    int eGetTypeNQ() const override {
        j.Note(34);
        return 0;
    }
    wchar_t cGetEchapementLike() const override {
        j.Note(35);
        return 0;
    }
    tagRECT stGetPositionEchapementLike() const override {
        j.Note(36);
        return {};
    }
    // The operands without an argument are at 3 and 4; this form with an unsigned& stands far from
    // them, and its row gives a null address for the reference.
    IExpOpExpression* piGetOperande(unsigned&) override {
        j.Note(37);
        return nullptr;
    }
    bool vbTypeDynamique() const override {
        j.Note(38);
        return false;
    }
    bool vbCountDistinct() const override {
        j.Note(39);
        return false;
    }
    int vnGetIntegerPart() const override {
        j.Note(40);
        return 0;
    }
    int vnGetDecimalPart() const override {
        j.Note(41);
        return 0;
    }
    bool vbMatchAgainstALL() const override {
        j.Note(42);
        return false;
    }
    ICommandeSql* piGetSousRequete() const override {
        j.Note(43);
        return nullptr;
    }
    int eOPSousRequeteType() const override {
        j.Note(44);
        return 0;
    }
    int nOPSTRING_GetVal1() override {
        j.Note(45);
        return 0;
    }
    int nOPSTRING_GetVal2() override {
        j.Note(46);
        return 0;
    }
    int eGetOperateurSousRequeteAnyAll() const override {
        j.Note(47);
        return 0;
    }
    // Slots 48 and 49 are twins in signature, as are nOPSTRING_GetVal1 and nOPSTRING_GetVal2 at 45
    // and 46. Within each pair only the order in the table separates the two.
    int nGetNumCompoKLFunction() const override {
        j.Note(48);
        return 0;
    }
    int nGetNumFuncKLFunction() const override {
        j.Note(49);
        return 0;
    }
    // Slot 43 gives an ICommandeSql and slot 50 an ISQLParserInformation. A call by number does
    // not check the type, so a caller compiled with wrong numbers would use the one object through
    // the table of the other.
    ISQLParserInformation* piGetSousRequeteParserInformation() const override {
        j.Note(50);
        return nullptr;
    }
};

class CFakeInfoOrderBy final : public IInfoOrderBy {
public:
    CJournalSlots& j;
    explicit CFakeInfoOrderBy(CJournalSlots& jj) : j(jj) {}
    int eGetSensTri() override {
        j.Note(3);
        return 0;
    }
    int nGetNumColonne() override {
        j.Note(4);
        return 0;
    }
    tagRECT stGetPosition() override {
        j.Note(5);
        return {};
    }
    IExpEvaluable* piGetParam() override {
        j.Note(6);
        return nullptr;
    }
    // Two copy operations close this table. The one at 7 takes a second IInfoOrderBy and returns
    // nothing; the one at 8 has no such parameter and returns an IInfoOrderBy instead, so their
    // rows differ by one V.
    void vxCopyContext(CContext*, IInfoOrderBy*, CHashTableBounce*, ICopyContextInfo*, unsigned) override { j.Note(7); }
    IInfoOrderBy* vxpclCopyContext(CContext*, CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        j.Note(8);
        return nullptr;
    }
};

// Has the same two copy operations as CFakeInfoOrderBy, but at 4 and 5. Slots 2 and 3 are not
// overridden and have no row; the interface must have bodies for them, or the fake could not be
// created.
class CFakeInfoInsertion final : public IInfoInsertion {
public:
    CJournalSlots& j;
    explicit CFakeInfoInsertion(CJournalSlots& jj) : j(jj) {}
    IExpOpExpression* piGetExpression() override {
        j.Note(0);
        return nullptr;
    }
    IExpOpExpression* piGetColonne() override {
        j.Note(1);
        return nullptr;
    }
    void vxCopyContext(CContext*, IInfoInsertion*, CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        j.Note(4);
    }
    IInfoInsertion* vxpclCopyContext(CContext*, CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        j.Note(5);
        return nullptr;
    }
};

}  // namespace

// One table per interface: the call through slot n reaches the operation
// listed at n (results of class type travel through the caller's address).
TEST(ModuleInterfaces, EachOperationAtItsSlot) {
    // The journal outlives each fake, which ends with its block. The blocks do not depend on each
    // other: the journal is cleared before each row, and EXPECT_EQ lets the test go on after a
    // failure, so one run lists the mismatches of all these interfaces.
    CJournalSlots j;
    {
        // The group item's interface is checked on the module's own item
        // (its SQL writer takes the module's flags by value).
        CFakeInfoOrderBy fake(j);
        // The address becomes a void*, so the object must start with its table pointer. It does,
        // since each fake has a single polymorphic base and the journal reference comes after it.
        // The name after << tells which interface a text such as "slot 7 reached 8;" belongs to,
        // as slot numbers repeat from one interface to the next.
        EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j,
                                           {KV_SLOT(3), KV_SLOT(4), KV_SLOT(5), KV_SLOT(6), KV_SLOT(7, V, V, V, V, 0u),
                                            KV_SLOT(8, V, V, V, 0u)}),
                  "")
            << "IInfoOrderBy";
    }
    {
        CFakeInfoInsertion fake(j);
        // The final 0u matches an unsigned parameter. AppelSlot takes the type of each argument as
        // it is written, so a pointer parameter needs V: a bare 0 would travel as an int and need
        // not fill the width of a pointer.
        EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j,
                                           {KV_SLOT(0), KV_SLOT(1), KV_SLOT(4, V, V, V, V, 0u), KV_SLOT(5, V, V, V, 0u)}),
                  "")
            << "IInfoInsertion";
    }
    {
        CFakeSQLInterval fake(j);
        EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j,
                                           {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3), KV_SLOT(4),
                                            KV_SLOT(5, V, V, 0u), KV_SLOT(6, V, V, 0u)}),
                  "")
            << "ISQLInterval";
    }
    {
        CFakeSQLFilter fake(j);
        // The rows stand in slot order, which makes a missing number easy to see; the check itself
        // does not depend on the order. A row left out is not reported: its operation would merely
        // go unchecked, so a new override needs a new row.
        EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j,
                                           {KV_SLOT(3, V, 0, V),
                                            KV_SLOT(4, V, V, 0, V, 0, V, 0),
                                            KV_SLOT(5),
                                            KV_SLOT(6),
                                            KV_SLOT(7),
                                            KV_SLOT(8),
                                            KV_SLOT(9),
                                            KV_SLOT(10),
                                            KV_SLOT(11),
                                            KV_SLOT(12, 0),
                                            KV_SLOT(13),
                                            KV_SLOT(14),
                                            KV_SLOT(15),
                                            KV_SLOT(16),
                                            KV_SLOT(17, 0),
                                            KV_SLOT(18),
                                            KV_SLOT(19),
                                            KV_SLOT(20, 0),
                                            KV_SLOT(21, V, 0),
                                            KV_SLOT(22),
                                            KV_SLOT(23, 0, 0),
                                            KV_SLOT(24, V, V, 0u),
                                            KV_SLOT(25, V, V, 0u),
                                            KV_SLOT(26),
                                            KV_SLOT(27, V),
                                            KV_SLOT(28),
                                            KV_SLOT(29, V, V, V),
                                            KV_SLOT(30, 0),
                                            KV_SLOT(31, 0),
                                            KV_SLOT(32, 0, 0u),
                                            KV_SLOT(33, V, V, V, V, 0),
                                            KV_SLOT(34),
                                            KV_SLOT(35, V, V),
                                            KV_SLOT(36, V),
                                            KV_SLOT(37, V, V, V),
                                            KV_SLOT(38, V, V, V),
                                            KV_SLOT(39),
                                            KV_SLOT(40),
                                            KV_SLOT(41, V, V),
                                            KV_SLOT(42)}),
                  "")
            << "ISQLFilter";
    }
    {
        CFakeNQFilter fake(j);
        // KV_SLOT_R gives the call its CXYString result, which is built and destroyed within the
        // row. The other two rows return pointers and can be called as void.
        EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j, {KV_SLOT_R(0, CXYString<wchar_t>), KV_SLOT(1), KV_SLOT(2)}), "")
            << "INQFilter";
    }
    {
        CFakeSQLParserInformation fake(j);
        EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j, {KV_SLOT(3),       KV_SLOT(4, V, V, V), KV_SLOT(5),
                                                      KV_SLOT(6),       KV_SLOT(7),          KV_SLOT(8),
                                                      KV_SLOT(9),       KV_SLOT(10),         KV_SLOT(11),
                                                      KV_SLOT(12),      KV_SLOT(13),         KV_SLOT(14),
                                                      KV_SLOT(15),      KV_SLOT(16),         KV_SLOT(17),
                                                      KV_SLOT(18),      KV_SLOT(19),         KV_SLOT(20, 0u, 0u, V),
                                                      KV_SLOT(21, V),   KV_SLOT(22, V, V),   KV_SLOT(23, V),
                                                      KV_SLOT(24, V),   KV_SLOT(25),         KV_SLOT(26),
                                                      KV_SLOT(27),      KV_SLOT(28),         KV_SLOT(29),
                                                      KV_SLOT(30),      KV_SLOT(31),         KV_SLOT(32, V),
                                                      KV_SLOT(33, V, V)}),
                  "")
            << "ISQLParserInformation";
    }
    {
        CFakeCommandeSql fake(j);
        EXPECT_EQ(kvabitest::sVerifieSlots(
                      &fake, j,
                      {KV_SLOT(0),    KV_SLOT(1),        KV_SLOT(2),  KV_SLOT(3),     KV_SLOT(4),        KV_SLOT(5),
                       KV_SLOT(6, 0), KV_SLOT(7),        KV_SLOT(8),  KV_SLOT(9),     KV_SLOT(10),       KV_SLOT(11),
                       KV_SLOT(12),   KV_SLOT(13, V, 0), KV_SLOT(14), KV_SLOT(15, V), KV_SLOT(16, V, 0), KV_SLOT(17),
                       KV_SLOT(18),   KV_SLOT(19, V, 0), KV_SLOT(20)}),
                  "")
            << "ICommandeSql";
    }
    {
        CFakeEnumInfoRubrique fake(j);
        EXPECT_EQ(
            kvabitest::sVerifieSlots(
                &fake, j, {KV_SLOT(0, V), KV_SLOT(1, V), KV_SLOT(2, V), KV_SLOT(3, V),  KV_SLOT(4),     KV_SLOT(5, V),
                           KV_SLOT(6, V), KV_SLOT(7, V), KV_SLOT(8, V), KV_SLOT(9, V),  KV_SLOT(10),    KV_SLOT(11),
                           KV_SLOT(12),   KV_SLOT(13),   KV_SLOT(14),   KV_SLOT(15, V), KV_SLOT(16, V), KV_SLOT(17),
                           KV_SLOT(18),   KV_SLOT(19),   KV_SLOT(20),   KV_SLOT(21, V)}),
            "")
            << "IEnumInfoRubrique";
    }
    {
        CFakeInfoRubrique fake(j);
        // Rows 12 and 15 name CAny as the result type. The other rows drop what the operation
        // returns.
        EXPECT_EQ(
            kvabitest::sVerifieSlots(
                &fake, j,
                {KV_SLOT(3),     KV_SLOT(4),           KV_SLOT(5),          KV_SLOT(6),     KV_SLOT(7, V),
                 KV_SLOT(8, V),  KV_SLOT(9),           KV_SLOT(10),         KV_SLOT(11),    KV_SLOT_R(12, CAny, V),
                 KV_SLOT(13),    KV_SLOT(14),          KV_SLOT_R(15, CAny), KV_SLOT(16),    KV_SLOT(17, V),
                 KV_SLOT(18),    KV_SLOT(19),          KV_SLOT(20),         KV_SLOT(21),    KV_SLOT(22),
                 KV_SLOT(23),    KV_SLOT(24, V, V, V), KV_SLOT(25),         KV_SLOT(26, V), KV_SLOT(27, V),
                 KV_SLOT(28, V), KV_SLOT(29),          KV_SLOT(30),         KV_SLOT(31),    KV_SLOT(32),
                 KV_SLOT(33, V)}),
            "")
            << "IInfoRubrique";
    }
    {
        CFakeInsert fake(j);
        EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j, {KV_SLOT(0), KV_SLOT(1, V, V, 0, V), KV_SLOT(2, V, V)}), "")
            << "IInsert";
    }
    {
        CFakeUpdate fake(j);
        EXPECT_EQ(kvabitest::sVerifieSlots(&fake, j, {KV_SLOT(0, V, V), KV_SLOT(1, V), KV_SLOT(2, V)}), "")
            << "IUpdate";
    }
    {
        CFakeExpEvaluable fake(j);
        // The const operations need no special row, because AppelSlot passes the object as a plain
        // void*.
        EXPECT_EQ(kvabitest::sVerifieSlots(
                      &fake, j,
                      {KV_SLOT(3, V), KV_SLOT(4), KV_SLOT(5, V, V, 0u), KV_SLOT(6, V, V, 0u), KV_SLOT(7, V),
                       KV_SLOT(8, 0), KV_SLOT(9), KV_SLOT(10), KV_SLOT(11, V), KV_SLOT(12), KV_SLOT(13), KV_SLOT(14),
                       KV_SLOT(15), KV_SLOT(16), KV_SLOT(17), KV_SLOT(18), KV_SLOT(19), KV_SLOT(20)}),
                  "")
            << "IExpEvaluable";
    }
    {
        CFakeExpOpExpression fake(j);
        // Rows 12 and 37 are the only ones with an argument, a CAny* and an unsigned&, and each
        // passes as one address.
        EXPECT_EQ(kvabitest::sVerifieSlots(
                      &fake, j,
                      {KV_SLOT(0),  KV_SLOT(1),  KV_SLOT(2),     KV_SLOT(3),  KV_SLOT(4),  KV_SLOT(5),     KV_SLOT(6),
                       KV_SLOT(7),  KV_SLOT(8),  KV_SLOT(9),     KV_SLOT(10), KV_SLOT(11), KV_SLOT(12, V), KV_SLOT(13),
                       KV_SLOT(14), KV_SLOT(15), KV_SLOT(16),    KV_SLOT(17), KV_SLOT(18), KV_SLOT(19),    KV_SLOT(20),
                       KV_SLOT(21), KV_SLOT(22), KV_SLOT(23),    KV_SLOT(24), KV_SLOT(25), KV_SLOT(26),    KV_SLOT(27),
                       KV_SLOT(28), KV_SLOT(29), KV_SLOT(30),    KV_SLOT(31), KV_SLOT(32), KV_SLOT(33),    KV_SLOT(34),
                       KV_SLOT(35), KV_SLOT(36), KV_SLOT(37, V), KV_SLOT(38), KV_SLOT(39), KV_SLOT(40),    KV_SLOT(41),
                       KV_SLOT(42), KV_SLOT(43), KV_SLOT(44),    KV_SLOT(45), KV_SLOT(46), KV_SLOT(47),    KV_SLOT(48),
                       KV_SLOT(49), KV_SLOT(50)}),
                  "")
            << "IExpOpExpression";
    }
}
