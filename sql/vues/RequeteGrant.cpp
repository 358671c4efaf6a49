/*
 * Writes a GRANT or REVOKE back from its set of rights, its objects and its grantees. The same set
 * feeds two outputs, the SQL text and the engine's rights string, and both draw on one table that
 * ties each bit to its name and code. The whole-set rights are tested first in both outputs, and
 * they count only when no other bit is set. The check accepts the statement in edit mode or on the
 * server and raises error 67 elsewhere.
 */
#include "sql/vues/RequeteGrant.h"

#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/Colonne.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {

// The individual rights: bit, name in SQL text, code in the engine's rights
// string. ALL and ALL PRIVILEGES (bits 60, 61) stand alone.
struct SDroit {
    int nBit;
    const wchar_t* pszNom;
    const wchar_t* pszCode;
};
// Rows stand in rising bit order, and the SQL text follows that order whatever the order in the
// source. A new right needs a row here and a bit inside bDansPlages, or the rights string will
// leave it out.
constexpr SDroit tDroits[] = {
    {0, L"INSERT", L"G#"},
    {1, L"LOCK", L"N#"},
    {2, L"MANAGE RIGHTS", L"Q#"},
    {3, L"REFERENCES", L"M#"},
    {4, L"OWNER", L"P#"},
    {5, L"MANAGE DUPLICATE", L"O#"},
    {6, L"SELECT", L"F#"},
    {7, L"MAINTENANCE", L"L#"},
    {8, L"ALTER", L"K#"},
    {9, L"UPDATE", L"H#"},
    {10, L"DELETE", L"I#"},
    {11, L"DROP TABLE", L"J#"},
    {12, L"DROP VIEW", L"AK#"},
    {20, L"CONNECT", L"C#"},
    {21, L"ENCRYPTED CONNECT", L"D#"},
    {22, L"CREATE TABLE", L"E#"},
    {23, L"CREATE VIEW", L"AJ#"},
    {24, L"DEBUG", L"AD#"},
    {25, L"RUN_PROCEDURE", L"AC#"},
    {26, L"MANAGE REFERENCES", L"X#"},
    {27, L"MANAGE PROCEDURE", L"AB#"},
    {28, L"MANAGE TRIGGER", L"AF#"},
    {29, L"FORBID ACCESS", L"W#"},
    {30, L"BACKUP", L"AE#"},
    {31, L"DELETE DATABASE", L"B#"},
    {40, L"STOP", L"S#"},
    {41, L"CHANGE PASSWORD", L"T#"},
    {42, L"CREATE DATABASE", L"A#"},
    {43, L"DISCONNECT", L"U#"},
    {44, L"SEND MESSAGE", L"V#"},
    {45, L"MANAGE TASK", L"AG#"},
    {46, L"MANAGE SERVER", L"Z#"},
    {47, L"MANAGE USER", L"R#"},
    {48, L"READ LOG", L"AH#"},
    {49, L"PRIORITY", L"AA#"},
    {50, L"REPLICATE", L"AI#"},
    {51, L"SEE USER", L"Y#"},
};

// The set bits of the individual rights' ranges.
bool bDansPlages(int nBit) { return nBit <= 12 || (nBit >= 20 && nBit <= 31) || (nBit >= 40 && nBit <= 51); }

}  // namespace

bool CRequeteGrant::bVerification(CCorrecteurSql* pclCorrecteur) {
    if (pclCorrecteur->vbIsTypeEdit() || m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim)) return true;
    CSqlErreur* pclErreur = pclCorrecteur->pclGetErreur();
    return pclErreur ? pclErreur->bLeveErreur(67, m_clPositionErreur.stGetPosition()) : false;
}

bool CRequeteGrant::_bGetSQL_Droit(CXYString<wchar_t>* ps) const {
    // The comparison is with the exact set: ALL together with DELETE (bit 10) goes to the other
    // branch and writes just "DELETE".
    if (m_nDroits == DROIT_ALL || m_nDroits == DROIT_ALL_PRIVILEGES) {
        ps->nConcat(m_nDroits == DROIT_ALL ? L"ALL" : L"ALL PRIVILEGES");
    } else {
        bool bUn = false;
        for (const SDroit& d : tDroits) {
            if (!(m_nDroits & (1ull << d.nBit))) continue;
            if (bUn) ps->nConcat(L", ");
            ps->nConcat(d.pszNom);
            bUn = true;
        }
        // No name was appended at this point, so a false leaves the target as it was.
        if (!bUn) return false;
    }
    ps->nConcat(L" ");
    return true;
}

void CRequeteGrant::_bGetSQL_Table_BDD(CXYString<wchar_t>* ps) const {
    // The word TABLE appears when the source had it; otherwise the object names follow ON
    // directly.
    if (m_eTypeObjet == OBJET_BASE) ps->nConcat(L"DATABASE ");
    else if (bOnTable()) ps->nConcat(L"TABLE ");
    for (size_t i = 0; i < m_tabObjets.size(); ++i) {
        if (i) ps->nConcat(L", ");
        // A name that is not a plain identifier is quoted, so that a blank,
        // quote or semicolon in it cannot change the statement.
        CColonne::AvecSeparateurEspace(m_tabObjets[i].pszGetNom(), ps);
    }
    ps->nConcat(L" ");
}

int CRequeteGrant::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    // The text is built aside, so when no right can be written the caller's string keeps its
    // content.
    CXYString<wchar_t> s;
    s.nConcat(eGetTypeGrant() ? L"REVOKE " : L"GRANT ");
    if (!_bGetSQL_Droit(&s)) return false;
    if (m_eTypeObjet != OBJET_AUCUN) {
        s.nConcat(L"ON ");
        _bGetSQL_Table_BDD(&s);
    }
    s.nConcat(eGetTypeGrant() ? L"FROM " : L"TO ");
    for (size_t i = 0; i < m_tabBeneficiaires.size(); ++i) {
        if (i) s.nConcat(L", ");
        CColonne::AvecSeparateurEspace(m_tabBeneficiaires[i].pszGet(), &s);
    }
    if (!(clFlags.dwGetFlags() & CGetSqlFlags::FLAG_AJOUTE)) *psSQL = CXYString<wchar_t>();
    psSQL->nConcat(s.pszGet() ? s.pszGet() : L"");
    return true;
}

const wchar_t* CRequeteGrant::vpszGetGrantTableOrViewName(tagRECT& stPosition, int i) {
    // For the other kinds, and for an index out of range, the answer is null and stPosition is not
    // written.
    if (m_eTypeObjet != 4 && m_eTypeObjet != 8 && m_eTypeObjet != OBJET_TABLE) return nullptr;
    if (i < 0 || i >= nGetNbObjet()) return nullptr;
    const CInfoObjetGrant& cl = m_tabObjets[static_cast<size_t>(i)];
    stPosition = cl.stGetPosition();
    return cl.pszGetNom();
}

bool CRequeteGrant::_bGetNQDroit(CXYString<wchar_t>* ps) const {
    if (m_nDroits == DROIT_ALL || m_nDroits == DROIT_ALL_PRIVILEGES) {
        // Both whole-set rights share one code, so the rights string does not tell them apart.
        ps->nConcat(L"ALL#");
        return true;
    }
    bool bUn = false;
    // Goes through the bits from low to high: SELECT and UPDATE (6 and 9) give "F#H#". Set bits
    // outside the ranges, 60 and 61 among them, are passed over without an error.
    for (int nBit = 0; nBit < 64; ++nBit) {
        if (!(m_nDroits & (1ull << nBit)) || !bDansPlages(nBit)) continue;
        const wchar_t* pszCode = nullptr;
        for (const SDroit& d : tDroits)
            if (d.nBit == nBit) pszCode = d.pszCode;
        // A bit inside the ranges but without a row fails the whole call, and codes already
        // appended stay in the target.
        if (!pszCode) return false;
        ps->nConcat(pszCode);
        bUn = true;
    }
    // An empty set, or one with no bit inside the ranges, ends here as false.
    return bUn;
}
