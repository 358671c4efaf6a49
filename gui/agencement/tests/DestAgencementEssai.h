// What the layout tests share: a small control (an object with code and an
// identity), a destination standing for the window the layouts apply to
// (its controls by identity, an editor frame, a journal of what it is
// asked), and the fixture files (tables and single records).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/agencement/Agencement.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace kvagcessai {

class CChampEssai : public CObjetAPCodeOBJ {
public:
    explicit CChampEssai(uint64_t qwID) { SetQWID(qwID); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
};

// The window of the tests. It owns its controls (one reference each) and
// checks, when destroyed, that nobody else still holds one.
class CDestEssai : public IDestAgencement {
public:
    CDestEssai() = default;
    CDestEssai(const CDestEssai&) = delete;
    CDestEssai& operator=(const CDestEssai&) = delete;
    ~CDestEssai() {
        for (auto& [qw, pcl] : m_mapChamps) {
            EXPECT_EQ(pcl->nGetRefCount(), 1) << "control " << qw << " still referenced";
            pcl->nRelease();
        }
    }
    CChampEssai* pclAjouteChamp(uint64_t qwID) {
        auto* pcl = new CChampEssai(qwID);
        m_mapChamps[qwID] = pcl;
        return pcl;
    }
    CChampEssai* pclChamp(uint64_t qwID) const {
        auto it = m_mapChamps.find(qwID);
        return it == m_mapChamps.end() ? nullptr : it->second;
    }

    int nCadreL = 0, nCadreH = 0;
    std::vector<uint64_t> vDemandes;

    CFenCommun* vpclGetFenCommunIDA() override { return nullptr; }
    const CFenCommun* vpclGetFenCommunIDAConst() const override { return nullptr; }
    void vSetInRedimPourAgencement(bool) override {}
    bool vbGetInRedimPourAgencement() override { return false; }
    void vSetSizeBaseAncrageClientIDA(const tagSIZE&) override {}
    void vChampGetListeTousLesChampsFilsIDA(CTTableauPtr<CChamp>&) override {}
    void vGetGrowAncrageIDA(const tagSIZE&, int* pnDX, int* pnDY) override { *pnDX = *pnDY = 0; }
    void vAppliqueAncrageIDA(int, int) override {}
    void vSetTailleClientInitialeIDA(const tagSIZE&) override {}
    void vAscAuto_SetTailleZoneTotaleIDA(const tagSIZE&) override {}
    void vSetSizeEtAppliqueAncrageIDA(const tagSIZE&) override {}
    void vMajAscAutoSurChangeAgencement() override {}
    void vEmuleMobile_GestionMaximisation() override {}
    CObjetAPCodeOBJ* vpclGetObjetAPCodeFromQWID_IDA(uint64_t qwID) override {
        vDemandes.push_back(qwID);
        return pclChamp(qwID);
    }
    void vSetIPlateformeIDA(void*) override {}
    int vnGetLargeurCadreEdIDA() override { return nCadreL; }
    int vnGetHauteurCadreEdIDA() override { return nCadreH; }
    int vnGetLargeurClientInitialeIDA() override { return 0; }
    int vnGetHauteurClientInitialeIDA() override { return 0; }
    void vDessinIDA(void*) override {}
    void vOnFinApplicationAgencementIDA() override {}
    void vRestaureSizeBaseAncrageToCurrentIDA() override {}
    void* vpclGetEspaceDeDockageIDA() override { return nullptr; }
    void vAppliqueGabaritSombreChamp(CChamp*) override {}

private:
    std::map<uint64_t, CChampEssai*> m_mapChamps;
};

// The bytes of a fixture file written by the fixture writer.
inline std::vector<uint8_t> vFixture(const char* pszNom) {
    const std::string s = std::string(KV_AGENCEMENTS_PATH) + "/" + pszNom + ".kva";
    std::ifstream f(s, std::ios::binary);
    EXPECT_TRUE(f.good()) << s;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A single layout record written by the fixture writer (section
// "layout_records", files <name>.kag).
inline std::vector<uint8_t> vFixtureAgc(const char* pszNom) {
    const std::string s = std::string(KV_AGENCEMENTS_PATH) + "/" + pszNom + ".kag";
    std::ifstream f(s, std::ios::binary);
    EXPECT_TRUE(f.good()) << s;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> vOctets(CKVBuffer& b) {
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// Runs the reader; the module error number, 0 when it succeeded.
template <typename F>
unsigned nErreur(F fn) {
    try {
        fn();
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

inline CAny Entier(int32_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    return cl;
}

}  // namespace kvagcessai
