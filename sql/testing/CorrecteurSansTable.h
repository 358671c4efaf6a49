// A checker for statement tests that run without tables: it knows no table,
// describes none and takes every column and unqualified name as written.
#pragma once
#include <cstdint>

#include "sql/requetes/CorrecteurSql.h"

class CCorrecteurSansTable : public CCorrecteurSql {
public:
    explicit CCorrecteurSansTable(CSqlErreur* pcl, uint8_t nFlags = FLAG_GROUP_BY_VERIF) : CCorrecteurSql(pcl) {
        m_nFlags = nFlags;
    }
    bool vbRequeteOuSnapshot(const wchar_t*, bool& b) override { return b = false; }
    bool bIsTableADO(const wchar_t*) override { return false; }
    IDescriptionConnexion* xpiGetDescriptionTable(const wchar_t*) override { return nullptr; }
    CXYString<wchar_t> clGetNomBaseADO(const wchar_t*) override { return {}; }
    // The name checks of the statements (the checker family declares them).
    int eExisteTable(const wchar_t*, ICommandeForOp*, tagRECT) override { return 0; }
    int eAppartientColonne(const wchar_t*, CInfoFrom*, ICommandeForOp*, tagRECT, tagRECT, int) override { return 0; }
    bool bIndiceColonneOk(const wchar_t*, const wchar_t*, int, ICommandeForOp*) override { return true; }
    // An unqualified name is taken as it stands (the tests type their
    // columns themselves).
    int eRetrouveTable(CColonne&, ICommandeForOp*, int) override { return 1; }
    bool bRetrouveIndexFullText(ICommandeForOp*, const wchar_t*, tagRECT, wchar_t*, wchar_t*) override { return false; }
    bool bRetrouveIndexFullText(ICommandeForOp*, const wchar_t*, CTStringArray*, tagRECT, wchar_t*) override {
        return false;
    }
    bool bInsertDoitAvoirUneValeur(int) override { return false; }
    bool vbGetInfo(const wchar_t*, const CTableauView*, const wchar_t*, ICommandeForOp*, int&, int&, int*, int*,
                   CXYString<wchar_t>&, CAny*, IEnumerationVM**, ICombinaisonVM**, int, tagRECT) override {
        return false;
    }
};
