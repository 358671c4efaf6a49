// GRANT and REVOKE (statement kind 10). Rights exist only on a database
// server: the statement passes its check in edit mode or when it is sent
// whole to the server, and does nothing on local data files. It holds the
// rights as a 64-bit set (one bit per right), the objects and the grantees,
// and writes the statement text again for the server and the engine's
// rights string.
#pragma once
#include <cstdint>
#include <vector>

#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoObjetGrant.h"

class ITableManager;

class CRequeteGrant : public CCommandeSql {
public:
    // The two whole-set rights.
    static constexpr uint64_t DROIT_ALL = 1ull << 60;
    static constexpr uint64_t DROIT_ALL_PRIVILEGES = 1ull << 61;
    // Object kinds (_eOBJECT_TYPE): none (rights of the server), a
    // database, the default, tables and views.
    static constexpr int32_t OBJET_AUCUN = 1;
    static constexpr int32_t OBJET_BASE = 2;
    static constexpr int32_t OBJET_DEFAUT = 4;
    static constexpr int32_t OBJET_TABLE = 12;

    CRequeteGrant(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
        : CCommandeSql(bLitU, cl, eV, bPhys) {
        m_eType = eREQUETE_GRANT;
    }
    ~CRequeteGrant() override = default;

    // ---- Filled by the parser ----
    // 0 GRANT, 1 REVOKE.
    void Grant(int eType) { m_nFlagsGrant = static_cast<uint8_t>((m_nFlagsGrant & ~3u) | (eType & 3)); }
    // The object kind, and whether the object list followed ON TABLE.
    void GrantSetTypeObjet(int32_t eType, int bTable) {
        m_eTypeObjet = eType;
        m_nFlagsGrant = static_cast<uint8_t>(bTable ? (m_nFlagsGrant | 4u) : (m_nFlagsGrant & ~4u));
    }
    // Adds the right's bits to the set (a right named twice counts once).
    void AjouteDroit(uint64_t nDroit, const CInfoToken& clPosition) {
        m_nDroits |= nDroit;
        m_clPositionDroit = clPosition;
    }
    void xAjouteObjet(const wchar_t* pszNom, const CInfoToken& clPosition) {
        m_tabObjets.emplace_back(pszNom, clPosition);
    }
    void xAjouteBeneficiaire(const wchar_t* pszNom) { m_tabBeneficiaires.emplace_back(pszNom ? pszNom : L""); }
    void vSetTableManager(ITableManager* pi) {
        if (pi) m_piGestionnaire = pi;
    }

    // ---- Read back ----
    int eGetTypeGrant() const { return m_nFlagsGrant & 3; }
    bool bOnTable() const { return (m_nFlagsGrant & 4) != 0; }
    int32_t eGetTypeObjet() const { return m_eTypeObjet; }
    uint64_t nGetDroits() const { return m_nDroits; }
    int nGetNbObjet() const { return static_cast<int>(m_tabObjets.size()); }
    int nGetNbBeneficiaire() const { return static_cast<int>(m_tabBeneficiaires.size()); }
    const wchar_t* pszGetBeneficiaire(int i) const {
        return i >= 0 && i < nGetNbBeneficiaire() ? m_tabBeneficiaires[static_cast<size_t>(i)].pszGet() : nullptr;
    }

    // ---- Statement overrides ----
    // True in edit mode or when the server runs the statement; otherwise
    // SQL error 67 (not on local data files).
    bool bVerification(CCorrecteurSql* pclCorrecteur) override;
    // "GRANT " or "REVOKE ", the rights, "ON " and the objects (unless the
    // rights apply to no object), "TO " or "FROM " and the grantees; names
    // are written quoted when they need it. False when no right can be
    // written.
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    // Object i with its position, for the object kinds of tables.
    const wchar_t* vpszGetGrantTableOrViewName(tagRECT& stPosition, int i) override;
    // Nothing to do on local data files.
    void xExecute() {}
    // Appends the engine's rights string ("F#H#" ...); false when a set
    // right has no code or none is set.
    bool _bGetNQDroit(CXYString<wchar_t>* ps) const;

private:
    bool _bGetSQL_Droit(CXYString<wchar_t>* ps) const;
    void _bGetSQL_Table_BDD(CXYString<wchar_t>* ps) const;

    uint64_t m_nDroits = 0;
    CInfoToken m_clPositionDroit;
    std::vector<CInfoObjetGrant> m_tabObjets;
    int32_t m_eTypeObjet = OBJET_DEFAUT;
    uint8_t m_nFlagsGrant = 0;
    std::vector<CXYString<wchar_t>> m_tabBeneficiaires;
    // The position of the check's error; no clause sets it.
    CInfoToken m_clPositionErreur;
    ITableManager* m_piGestionnaire = nullptr;
};
