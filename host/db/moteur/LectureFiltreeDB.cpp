#include "host/db/moteur/LectureFiltreeDB.h"

#include <algorithm>

#include "base/abi/ISQLFilter.h"
#include "base/containers/Tableau.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/moteur/AccesDonneesDB.h"

namespace kvdb {

namespace {

// The smallest form above every form that begins with s; false when there
// is none (s empty or all 0xFF bytes): no upper bound then.
bool bSuccesseur(std::string s, std::string* pr) {
    while (!s.empty() && static_cast<uint8_t>(s.back()) == 0xFF) s.pop_back();
    if (s.empty()) return false;
    s.back() = static_cast<char>(static_cast<uint8_t>(s.back()) + 1);
    *pr = std::move(s);
    return true;
}

[[noreturn]] void xErreurLecture(const std::string& s) {
    std::wstring w(s.begin(), s.end());
    CXError e(nullptr);
    e.SetSystemErrorMessage(w.c_str());
    throw e;
}

}  // namespace

CLectureFiltreeDB::CLectureFiltreeDB(CAccesDonneesDB* pAcces, ISQLFilter* piFiltre)
    : m_pAcces(pAcces), m_table(pAcces->Acces()), m_piFiltre(piFiltre) {}

std::string CLectureFiltreeDB::sForme(const CAny* pclValeur) {
    if (pclValeur->nGetTypeCode() == ANYTYPE_KLBIN) {
        const void* p = nullptr;
        TAILLEANY n = 0;
        if (pclValeur->nGetDataAdr(&p) == 0 && pclValeur->nGetDataSize(&n) == 0 && n >= 0)
            return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
    }
    return m_pAcces->sFormeCle(m_nCle, pclValeur, 1, 0);
}

void CLectureFiltreeDB::ChargeIntervalles() {
    m_tabIntervalles.clear();
    CTTableau<ISQLInterval*>* pTab = m_nCle >= 0 ? m_piFiltre->pclGetTabInterval() : nullptr;
    int n = pTab ? pTab->nGetNbElement() : 0;
    std::vector<SIntervalle> tab;
    bool bTout = true;
    for (int i = 0; i < n; ++i) {
        ISQLInterval* pi = (*pTab)[i];
        if (!pi || !pi->bIsActif()) continue;
        bTout = false;
        SIntervalle iv;
        if (CAny* pMin = pi->pclGetValMin()) {
            std::string s = sForme(pMin);
            if (pi->bIsMinIn()) iv.sBas = s, iv.bBas = !s.empty();
            else if (!bSuccesseur(s, &iv.sBas)) continue;  // nothing lies above the highest form
            else iv.bBas = true;
        }
        if (CAny* pMax = pi->pclGetValMax()) {
            std::string s = sForme(pMax);
            if (pi->bIsMaxIn()) iv.bHaut = bSuccesseur(s, &iv.sHaut);
            else if (s.empty()) continue;  // nothing lies below the lowest form
            else iv.sHaut = s, iv.bHaut = true;
        }
        if (iv.bBas && iv.bHaut && iv.sBas >= iv.sHaut) continue;
        tab.push_back(std::move(iv));
    }
    if (bTout) {
        m_tabIntervalles.push_back(SIntervalle());
        return;
    }
    // Sorted by lower bound and merged where they touch or overlap.
    std::sort(tab.begin(), tab.end(), [](const SIntervalle& a, const SIntervalle& b) {
        if (a.bBas != b.bBas) return !a.bBas;
        return a.sBas < b.sBas;
    });
    for (auto& iv : tab) {
        if (!m_tabIntervalles.empty()) {
            SIntervalle& d = m_tabIntervalles.back();
            if (!d.bHaut || !iv.bBas || iv.sBas <= d.sHaut) {
                if (d.bHaut && (!iv.bHaut || iv.sHaut > d.sHaut)) d.sHaut = iv.sHaut, d.bHaut = iv.bHaut;
                continue;
            }
        }
        m_tabIntervalles.push_back(std::move(iv));
    }
}

bool CLectureFiltreeDB::bDansIntervalle() const {
    if (m_table.bEnDehors()) return false;
    if (m_nCle < 0 || m_tabIntervalles.empty()) return true;
    const SIntervalle& iv = m_tabIntervalles[m_nIntervalle];
    const std::string& f = m_table.sFormeCourante();
    return (!iv.bBas || f >= iv.sBas) && (!iv.bHaut || f < iv.sHaut);
}

bool CLectureFiltreeDB::bPlaceIntervalle(bool bArriere) {
    if (m_nCle < 0) return bArriere ? m_table.bDernier(-1) : m_table.bPremier(-1);
    const SIntervalle& iv = m_tabIntervalles[m_nIntervalle];
    if (bArriere) return m_table.bPlaceForme(m_nCle, iv.bHaut ? iv.sHaut : std::string(), true);
    return m_table.bPlaceForme(m_nCle, iv.bBas ? iv.sBas : std::string(), false);
}

bool CLectureFiltreeDB::bCherche(bool bArriere) {
    for (;;) {
        if (!m_table.sErreur().empty()) xErreurLecture(m_table.sErreur());
        if (!bDansIntervalle()) {
            int nSuivant = m_nIntervalle + (bArriere ? -1 : 1);
            if (nSuivant >= 0 && nSuivant < static_cast<int>(m_tabIntervalles.size())) {
                m_nIntervalle = nSuivant;
                bPlaceIntervalle(bArriere);
                continue;
            }
            // The range is read: the next one the filter has.
            if (!(bArriere ? m_piFiltre->xbPlagePrecedente() : m_piFiltre->xbPlageSuivante()) ||
                m_piFiltre->bAucunEnreg()) {
                m_table.PasseEnDehors();
                return false;
            }
            PrendCle();
            ChargeIntervalles();
            if (m_tabIntervalles.empty()) {
                m_table.PasseEnDehors();
                continue;
            }
            m_nIntervalle = bArriere ? static_cast<int>(m_tabIntervalles.size()) - 1 : 0;
            bPlaceIntervalle(bArriere);
            continue;
        }
        bool bPris = !m_bDoublons || !m_setLus.count(m_table.nNumeroCourant());
        if (bPris && m_piFiltre->xbEvalue(0)) {
            if (m_bDoublons) m_setLus.insert(m_table.nNumeroCourant());
            return true;
        }
        if (bArriere) m_table.bPrecedent();
        else m_table.bSuivant();
    }
}

void CLectureFiltreeDB::PrendCle() {
    const wchar_t* pszCle = m_piFiltre->pszGetParseKey();
    m_nCle = pszCle && *pszCle ? m_pAcces->nCleDeNom(pszCle) : -2;
    if (m_nCle == -2) m_nCle = m_pAcces->nCleDeNom(nullptr);
    if (m_piFiltre->vbSequentialScan()) m_nCle = -1;
}

bool CLectureFiltreeDB::bPremier(bool bArriere) {
    m_setLus.clear();
    // The conditions' columns of an outer query bind now, whether or not a
    // record is then read: until they do, the conditions hold the
    // statements, which (through their results) hold this table.
    m_piFiltre->vRemplitTabItemDataRestant();
    if (m_piFiltre->bAucunEnreg()) {
        m_table.PasseEnDehors();
        return false;
    }
    m_bDoublons = m_piFiltre->bDuplicateRecord();
    if (bArriere) m_piFiltre->xDernierePlage();
    else m_piFiltre->xPremierePlage();
    if (m_piFiltre->bAucunEnreg()) {
        m_table.PasseEnDehors();
        return false;
    }
    PrendCle();
    ChargeIntervalles();
    if (m_tabIntervalles.empty()) {
        // Every span of this range was empty: straight to the next range.
        m_table.PasseEnDehors();
        m_nIntervalle = 0;
        return bCherche(bArriere);
    }
    m_nIntervalle = bArriere ? static_cast<int>(m_tabIntervalles.size()) - 1 : 0;
    bPlaceIntervalle(bArriere);
    return bCherche(bArriere);
}

bool CLectureFiltreeDB::bSuivant(bool bArriere) {
    if (m_table.bEnDehors()) return false;
    if (bArriere) m_table.bPrecedent();
    else m_table.bSuivant();
    return bCherche(bArriere);
}

SPositionFiltre CLectureFiltreeDB::Position() {
    SPositionFiltre p;
    p.bEnDehors = m_table.bEnDehors();
    p.pos = m_table.Position();
    p.nIntervalle = m_nIntervalle;
    p.nPositionFiltre = m_piFiltre->xnSauvePosition();
    return p;
}

bool CLectureFiltreeDB::bRetour(const SPositionFiltre& p, bool bLibere) {
    if (p.nPositionFiltre >= 0) {
        m_piFiltre->xRestaurePosition(p.nPositionFiltre, bLibere ? 1 : 0);
        PrendCle();
        ChargeIntervalles();
    }
    m_nIntervalle = p.nIntervalle < static_cast<int>(m_tabIntervalles.size()) ? p.nIntervalle : 0;
    if (p.bEnDehors) {
        m_table.PasseEnDehors();
        return false;
    }
    if (!m_table.bRetourPosition(p.pos)) return false;
    return m_table.nNumeroCourant() == p.pos.nNumero;
}

void CLectureFiltreeDB::LiberePosition(const SPositionFiltre& p) {
    if (p.nPositionFiltre >= 0) m_piFiltre->ReleasePosition(p.nPositionFiltre);
}

}  // namespace kvdb
