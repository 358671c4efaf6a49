// The name checkers: every question a statement's check asks about the data
// description goes to one of them, and every refusal is raised through its
// error manager. CCorrecteurSql is the family's abstract table, CCorrecteurSqlNQ
// the common part with the neutral answers, CCorrecteurSqlNQExec the
// run-time checker that answers from the database engine's table manager and
// keeps the table descriptions it looked up for its own life.
//
// The operations whose names begin with e answer 0 found, 1 an error was
// raised and the check goes on, 2 an error was raised and the check stops;
// eRetrouveTable also 3 (in no table, nothing raised), 5 (the name of a
// SELECT item) and 6 (refused).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/platform/WinGDI.h"
#include "base/strings/kldstr.h"

class CAny;
class CColonne;
class CCommandeSqlRub;
class CInfoFrom;
class CInfoSelect;
class CSqlErreur;
class CTableauView;
class CTStringArray;
class CXError;
class ICombinaisonVM;
class ICommandeForOp;
class IDescriptionConnexion;
class IEnumerationVM;
class IItem;
class INQDataSourceDescription;
class ITableDesc;
class ITableManager;

class CCorrecteurSql {
public:
    // Flag bits.
    static constexpr uint8_t FLAG_GROUP_BY_VERIF = 0x01;
    static constexpr uint8_t FLAG_REECRITURE = 0x02;      // text rewriting of saved queries
    static constexpr uint8_t FLAG_REFUS_ENUMERATION = 0x04;  // enumeration and combination items refused (76)
    static constexpr uint8_t FLAG_EXECUTION_CLIENT = 0x08;
    static constexpr uint8_t FLAG_GROUP_BY = 0x10;
    static constexpr uint8_t FLAG_WHERE = 0x20;
    static constexpr uint8_t FLAG_CREATE_VIEW = 0x40;
    // The literal checked is the value written to the last column (INSERT
    // VALUES, UPDATE SET): a number takes the column's type as the language
    // converts it (42.5 is written 42), where a comparison keeps a number
    // the column's type cannot hold.
    static constexpr uint8_t FLAG_VALEUR_ECRITE = 0x80;

    // Result codes of the e operations.
    enum : int { eTROUVE = 0, eERREUR_SUITE = 1, eERREUR_ARRET = 2, eAUCUNE_TABLE = 3, eALIAS_SELECT = 5, eREFUS = 6 };

    explicit CCorrecteurSql(CSqlErreur* pclErreur = nullptr);
    virtual ~CCorrecteurSql();

    // ---- Virtual operations, in their order ----
    virtual bool vbIsTypeEdit() { return m_nType == 2; }
    virtual int eExisteTable(const wchar_t* pszTable, ICommandeForOp* piRequete, tagRECT stPosition) = 0;
    virtual int eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp* piRequete,
                                   tagRECT stPositionTable, tagRECT stPositionColonne, int bAlias) = 0;
    virtual bool bIndiceColonneOk(const wchar_t* pszTable, const wchar_t* pszColonne, int nIndice,
                                  ICommandeForOp* piRequete) = 0;
    virtual int eRetrouveTable(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing) = 0;
    virtual bool bRetrouveIndexFullText(ICommandeForOp* piRequete, const wchar_t* pszIndex, tagRECT stPosition,
                                        wchar_t* pszTable, wchar_t* pszIndexSortie) = 0;
    virtual bool bRetrouveIndexFullText(ICommandeForOp* piRequete, const wchar_t* pszTable, CTStringArray* pclRubriques,
                                        tagRECT stPosition, wchar_t* pszIndexSortie) = 0;
    virtual bool bGetDescriptionTable(const wchar_t* pszNom, CCommandeSqlRub* pclRequete);
    virtual bool vbRequeteOuSnapshot(const wchar_t* pszTable, bool& bSnapshot);
    virtual void FinDescriptionTable() {}
    virtual int nGetNbColonne() { return 0; }
    virtual void GetNomColonne(int, wchar_t*) {}
    virtual bool bEstCleComposee(int) { return false; }
    virtual bool bEstVisible(int) { return false; }
    virtual bool bInsertDoitAvoirUneValeur(int nColonne) = 0;
    virtual bool bIsTableADO(const wchar_t*) { return false; }
    virtual CXYString<wchar_t> clGetNomBaseADO(const wchar_t*) { return CXYString<wchar_t>(L""); }
    // The description of an item: type, size, digits, locale, default value,
    // enumeration and combination; false when the check must stop.
    virtual bool vbGetInfo(const wchar_t* pszTable, const CTableauView* pclVues, const wchar_t* pszColonne,
                           ICommandeForOp* piRequete, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                           CXYString<wchar_t>& sLocale, CAny* pclDefaut, IEnumerationVM** ppiEnumeration,
                           ICombinaisonVM** ppiCombinaison, int bEcriture, tagRECT stPosition) = 0;
    virtual int nGetDimension(const wchar_t*, const wchar_t*, ICommandeForOp*) { return 1; }
    virtual IDescriptionConnexion* xpiGetDescriptionTable(const wchar_t*) { return nullptr; }
    virtual uint16_t wGetKeyType(const wchar_t*, const wchar_t*) { return 0; }
    virtual bool vbEstZombi(const wchar_t*, const wchar_t*) { return false; }

    // ---- Helpers of the family ----
    CSqlErreur* pclGetErreur() const { return m_pclErreur; }
    // Puts another error manager in place; answers the one it replaced.
    CSqlErreur* pclSetErreur(CSqlErreur* pcl) {
        CSqlErreur* pclAncien = m_pclErreur;
        m_pclErreur = pcl;
        return pclAncien;
    }
    uint8_t nGetFlags() const { return m_nFlags; }
    bool bFlag(uint8_t n) const { return (m_nFlags & n) != 0; }
    void SetFlag(uint8_t n, bool b) { m_nFlags = b ? (m_nFlags | n) : (m_nFlags & ~n); }
    int nGetTypeCorrecteur() const { return m_nType; }

    // The last column checked.
    void SetInfoDerniereColonne(int eType, IEnumerationVM* piEnumeration, ICombinaisonVM* piCombinaison) {
        m_eTypeDerniereColonne = eType;
        m_piDerniereEnumeration = piEnumeration;
        m_piDerniereCombinaison = piCombinaison;
    }
    void RAZInfoDerniereColonne() { SetInfoDerniereColonne(0, nullptr, nullptr); }
    int eGetTypeDerniereColonne() const { return m_eTypeDerniereColonne; }

    // The statement's FROM sub-query of that name (ignoring case), or null.
    static CCommandeSqlRub* pclSRGetSousRequete(const wchar_t* pszNom, const ICommandeForOp* piRequete);
    // The description of a FROM sub-query's column: its SELECT item's type,
    // size, digits, locale, default, enumeration and combination.
    // Whether that FROM item holds the column, as this checker sees it.
    bool bTableTientColonne(CInfoFrom* pclFrom, const wchar_t* pszColonne, ICommandeForOp* piRequete) {
        return _bTableTientColonne(pclFrom, pszColonne, piRequete);
    }
    static void s_InfoColonneSousRequete(CInfoSelect* pcl, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                                         CXYString<wchar_t>& sLocale, CAny* pclDefaut, IEnumerationVM** ppiEnumeration,
                                         ICombinaisonVM** ppiCombinaison);
    static bool _bSRExisteSousRequete(const wchar_t* pszNom, const ICommandeForOp* piRequete) {
        return pclSRGetSousRequete(pszNom, piRequete) != nullptr;
    }
    // Whether a SELECT item of the sub-query has the column's name as alias.
    static bool _bAppartientColonneSousRequete(const wchar_t* pszColonne, CCommandeSqlRub* pclSousRequete);
    static bool _bSRAppartientColonneSousRequete(const wchar_t* pszColonne, const wchar_t* pszNom,
                                                 const ICommandeForOp* piRequete);
    // With a mark set: error 80 (computed), 81 (read-only) or 82 at the
    // position with table and column, and false.
    bool _bCheckWritable(int bCalcule, int bLectureSeule, int bAutre, const wchar_t* pszTable,
                         const wchar_t* pszColonne, tagRECT stPosition);
    // "[name]" loses its brackets in place.
    static wchar_t* ms_pszPurgeCrochet(wchar_t* psz);

    // 1 when an error raised lets the check go on, else 2.
    static int s_eResultat(bool bSuite) { return bSuite ? eERREUR_SUITE : eERREUR_ARRET; }

protected:
    // The one FROM item of the statement that holds an unqualified column
    // (error 17 when two do, unless a USING or NATURAL join merges them):
    // the column takes its table and alias; eAUCUNE_TABLE when none does.
    int _eTableUniqueDeColonne(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing);
    // Whether that FROM item holds the column, as each checker sees it.
    virtual bool _bTableTientColonne(CInfoFrom*, const wchar_t*, ICommandeForOp*) { return false; }

    CSqlErreur* m_pclErreur;
    int32_t m_nUn = 1;
    int32_t m_eTypeDerniereColonne = 0;
    IEnumerationVM* m_piDerniereEnumeration = nullptr;
    ICombinaisonVM* m_piDerniereCombinaison = nullptr;
    uint8_t m_nFlags = FLAG_GROUP_BY_VERIF;
    int32_t m_nType = 0;
};

class CCorrecteurSqlNQ : public CCorrecteurSql {
public:
    explicit CCorrecteurSqlNQ(CSqlErreur* pclErreur) : CCorrecteurSql(pclErreur) {}
    // An array index is valid up to the column's dimension; -1 is the whole item.
    bool bIndiceColonneOk(const wchar_t* pszTable, const wchar_t* pszColonne, int nIndice,
                          ICommandeForOp* piRequete) override {
        if (nIndice == -1) return true;
        if (nIndice < 1) return false;
        return nGetDimension(pszTable, pszColonne, piRequete) >= nIndice;
    }
};

// The run-time checker over the engine's table manager.
class CCorrecteurSqlNQExec : public CCorrecteurSqlNQ {
public:
    CCorrecteurSqlNQExec(CSqlErreur* pclErreur, ITableManager* piGestionnaire);
    ~CCorrecteurSqlNQExec() override;

    int eExisteTable(const wchar_t* pszTable, ICommandeForOp* piRequete, tagRECT stPosition) override;
    int eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp* piRequete,
                           tagRECT stPositionTable, tagRECT stPositionColonne, int bAlias) override;
    int eRetrouveTable(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing) override;
    bool bRetrouveIndexFullText(ICommandeForOp* piRequete, const wchar_t* pszIndex, tagRECT stPosition,
                                wchar_t* pszTable, wchar_t* pszIndexSortie) override;
    bool bRetrouveIndexFullText(ICommandeForOp* piRequete, const wchar_t* pszTable, CTStringArray* pclRubriques,
                                tagRECT stPosition, wchar_t* pszIndexSortie) override;
    bool bGetDescriptionTable(const wchar_t* pszNom, CCommandeSqlRub* pclRequete) override;
    bool vbRequeteOuSnapshot(const wchar_t* pszTable, bool& bSnapshot) override;
    void FinDescriptionTable() override;
    int nGetNbColonne() override;
    void GetNomColonne(int i, wchar_t* pszNom) override;
    bool bEstCleComposee(int i) override;
    bool bEstVisible(int i) override;
    bool bInsertDoitAvoirUneValeur(int i) override;
    bool bIsTableADO(const wchar_t* pszTable) override;
    CXYString<wchar_t> clGetNomBaseADO(const wchar_t* pszTable) override;
    bool vbGetInfo(const wchar_t* pszTable, const CTableauView* pclVues, const wchar_t* pszColonne,
                   ICommandeForOp* piRequete, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                   CXYString<wchar_t>& sLocale, CAny* pclDefaut, IEnumerationVM** ppiEnumeration,
                   ICombinaisonVM** ppiCombinaison, int bEcriture, tagRECT stPosition) override;
    int nGetDimension(const wchar_t* pszTable, const wchar_t* pszColonne, ICommandeForOp* piRequete) override;
    IDescriptionConnexion* xpiGetDescriptionTable(const wchar_t* pszTable) override;
    uint16_t wGetKeyType(const wchar_t* pszTable, const wchar_t* pszColonne) override;

    ITableManager* piGetTableManager() const { return m_piGestionnaire; }
    // The description of a table from the cache, else from the table
    // manager (then kept in the cache); null when no such table. A failure
    // other than "not found" is thrown as an error of the module. No
    // reference is added for the caller: the cache keeps it.
    ITableDesc* __xpiGetTableDesc(const wchar_t* pszNom);
    // The number of descriptions the table manager was asked for.
    int nGetNbDemandeDescription() const { return m_nDemandes; }
    // Whether the table manager knows the item in the FROM item's table;
    // false leaves the error at level 1 when it does not exist.
    bool __bItemInTable(const wchar_t* pszTable, const wchar_t* pszColonne, CXError* pclErreur);

    bool _bTableTientColonne(CInfoFrom* pclFrom, const wchar_t* pszColonne, ICommandeForOp* piRequete) override;

private:
    const wchar_t* __pszIndexTexteDeTable(const wchar_t* pszTable, const wchar_t* pszIndex);
    // The pseudo-column "dummy" of "DUAL" without a real table of that name.
    bool _bDummyDual(const wchar_t* pszTable, const wchar_t* pszColonne);
    IItem* _piItemCourant(int i);
    // The data-source description of the current table (null without one).
    INQDataSourceDescription* _piSourceCourante();

    ITableManager* m_piGestionnaire;
    ITableDesc* m_piDescriptionCourante = nullptr;
    CXYString<wchar_t> m_sNomCourant;
    // The descriptions read, by table name without regard to case: a
    // statement names few tables, looked up once per column it checks.
    std::vector<std::pair<std::wstring, ITableDesc*>> m_cache;
    int m_nDemandes = 0;
    // The item of a description found last, by the column's name as written
    // (a column's check asks for it twice: whether the table holds it, then
    // its type); a name too long for the buffer is not kept.
    IItem* __piItem(ITableDesc* piDesc, const wchar_t* pszColonne);
    ITableDesc* m_piDescItem = nullptr;
    IItem* m_piItem = nullptr;
    wchar_t m_szColonneItem[32] = {};
};
