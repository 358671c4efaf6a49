// The edit-time name checker: the same questions as the run-time checker,
// answered from the project's data description (the analysis, IAnalyse or
// IGlobalAnalyse) instead of the database engine. Its description session
// holds at most one file description or one FROM sub-query at a time.
#pragma once
#include <cstdint>

#include "sql/requetes/CorrecteurSql.h"

class IAnalyse;
class IFichierGenerique;
class IGlobalAnalyse;
class IRubriqueGenerique;

class CCorrecteurSqlNQEdit : public CCorrecteurSqlNQ {
public:
    CCorrecteurSqlNQEdit(CSqlErreur* pclErreur, IAnalyse* piAnalyse);
    CCorrecteurSqlNQEdit(CSqlErreur* pclErreur, IGlobalAnalyse* piAnalyseGlobale);
    ~CCorrecteurSqlNQEdit() override;
    CCorrecteurSqlNQEdit(const CCorrecteurSqlNQEdit&) = delete;
    CCorrecteurSqlNQEdit& operator=(const CCorrecteurSqlNQEdit&) = delete;

    int eExisteTable(const wchar_t* pszTable, ICommandeForOp* piRequete, tagRECT stPosition) override;
    int eAppartientColonne(const wchar_t* pszColonne, CInfoFrom* pclFrom, ICommandeForOp* piRequete,
                           tagRECT stPositionTable, tagRECT stPositionColonne, int bAlias) override;
    int eRetrouveTable(CColonne& clColonne, ICommandeForOp* piRequete, int bUsing) override;
    bool bRetrouveIndexFullText(ICommandeForOp* piRequete, const wchar_t* pszIndex, tagRECT stPosition,
                                wchar_t* pszTable, wchar_t* pszIndexSortie) override;
    bool bRetrouveIndexFullText(ICommandeForOp* piRequete, const wchar_t* pszTable, CTStringArray* pclRubriques,
                                tagRECT stPosition, wchar_t* pszIndexSortie) override;
    bool bGetDescriptionTable(const wchar_t* pszNom, CCommandeSqlRub* pclRequete) override;
    void FinDescriptionTable() override;
    int nGetNbColonne() override;
    void GetNomColonne(int i, wchar_t* pszNom) override;
    bool bEstCleComposee(int i) override;
    bool bEstVisible(int) override { return true; }
    bool bInsertDoitAvoirUneValeur(int i) override;
    bool vbGetInfo(const wchar_t* pszTable, const CTableauView* pclVues, const wchar_t* pszColonne,
                   ICommandeForOp* piRequete, int& eType, int& nTaille, int* pnEntier, int* pnDecimal,
                   CXYString<wchar_t>& sLocale, CAny* pclDefaut, IEnumerationVM** ppiEnumeration,
                   ICombinaisonVM** ppiCombinaison, int bEcriture, tagRECT stPosition) override;
    int nGetDimension(const wchar_t* pszTable, const wchar_t* pszColonne, ICommandeForOp* piRequete) override;
    uint16_t wGetKeyType(const wchar_t* pszTable, const wchar_t* pszColonne) override;
    bool vbEstZombi(const wchar_t* pszTable, const wchar_t* pszColonne) override;

    // The key type of an item as the editor shows it: the key kind (1 unique
    // 0x4000, 2 with duplicates 0x2000, 3 primary 0xC000) and the attribute
    // bits (0x80, 0x40, 0x20 for bits 0 to 2; 0x400 for a descending key,
    // else 0x800); 0 for no key.
    static uint16_t s_wTypeCle(int nGenreCle, uint32_t dwAttributs);

    // The file description of that name with a reference for the caller;
    // null when the analysis has none.
    IFichierGenerique* __piGetFichier(const wchar_t* pszNom);
    // Whether the table's file has the column; without a file, only the
    // column "dummy" of "DUAL".
    bool __bAppartientColonne(const wchar_t* pszColonne, const wchar_t* pszTable);

protected:
    bool _bTableTientColonne(CInfoFrom* pclFrom, const wchar_t* pszColonne, ICommandeForOp* piRequete) override;

private:
    IRubriqueGenerique* _piRubriqueCourante(int i);

    IAnalyse* m_piAnalyse = nullptr;
    IGlobalAnalyse* m_piAnalyseGlobale = nullptr;
    IFichierGenerique* m_piFichierCourant = nullptr;
    CCommandeSqlRub* m_pclSousRequeteCourante = nullptr;
    int32_t m_nDual = 0;
};
