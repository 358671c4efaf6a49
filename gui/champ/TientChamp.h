// Holds a reference on a control while code that may take it away runs (an
// event's code may close the window and destroy its controls with it).
//
// The control is dead for the holder when its owner let it go since the hold
// was taken: more references than holds existed at take, and only holds are
// left now (holds nest: a step held inside a restart held too). It is dead as
// well when it had a widget at take and lost it. A control nobody but holds
// kept at take is never judged dead by the count.
// When this hold is the last reference, it is given back from the event
// loop, so the control does not go away under the code that held it.
// GUI thread only.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

#include "gui/champ/Champ.h"

class CTientChamp {
public:
    explicit CTientChamp(CChamp* pcl) : m_pcl(pcl) {
        m_pcl->AddRef();
        m_nTenuesAuDepart = snAjouteTenue(m_pcl, 1);
        m_nAuDepart = m_pcl->nGetRefFen();
        m_bVivantAuDepart = m_pcl->bVivant();
    }
    ~CTientChamp() {
        const bool bDiffere = m_nAuDepart > m_nTenuesAuDepart && m_pcl->nGetRefFen() <= 1;
        snAjouteTenue(m_pcl, -1);
        if (bDiffere && QCoreApplication::instance()) {
            CChamp* pcl = m_pcl;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [pcl] { pcl->nRelease(); }, Qt::QueuedConnection);
            return;
        }
        m_pcl->nRelease();
    }
    CTientChamp(const CTientChamp&) = delete;
    CTientChamp& operator=(const CTientChamp&) = delete;

    // Only this hold is left.
    bool bSeulReste() const { return m_pcl->nGetRefFen() <= 1; }
    // Still held by its owner and still with its widget.
    bool bVivant() const { return !bSeulReste() && m_pcl->bVivant(); }
    // The owner let it go since the take, or it lost the widget it had.
    bool bMort() const { return bProprietaireParti() || (m_bVivantAuDepart && !m_pcl->bVivant()); }

    // The holds in force on a control.
    static int snTenues(const CChamp* pcl) {
        for (const auto& st : stabTenues())
            if (st.first == pcl) return st.second;
        return 0;
    }

private:
    bool bProprietaireParti() const {
        return m_nAuDepart > m_nTenuesAuDepart && m_pcl->nGetRefFen() <= snTenues(m_pcl);
    }
    static std::vector<std::pair<const CChamp*, int>>& stabTenues() {
        static std::vector<std::pair<const CChamp*, int>> s_tab;
        return s_tab;
    }
    // Counts a hold taken (+1) or given back (-1); answers the holds now.
    static int snAjouteTenue(const CChamp* pcl, int nDelta) {
        auto& tab = stabTenues();
        auto it = std::find_if(tab.begin(), tab.end(), [pcl](const auto& st) { return st.first == pcl; });
        if (it == tab.end()) {
            if (nDelta <= 0) return 0;
            tab.emplace_back(pcl, nDelta);
            return nDelta;
        }
        it->second += nDelta;
        const int n = it->second;
        if (n <= 0) tab.erase(it);
        return n;
    }

    CChamp* m_pcl;
    int32_t m_nAuDepart = 0;
    int m_nTenuesAuDepart = 0;
    bool m_bVivantAuDepart = false;
};
