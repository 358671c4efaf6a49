// The translation visitors over an open window: the entries extracted
// (identifiers of properties and of the caption attribute, nothing for empty
// names or texts), and the translation of an open window through a block
// (texts the block translates replaced, the others left as they are).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IBlocTraduction.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace test_visiteurs_traduction {

using namespace kvchampessai;
using namespace kvvaleursessai;
using Entrees = std::vector<std::pair<std::wstring, std::wstring>>;

class CConstructeurEssai final : public IConstruitBlocTraduction {
public:
    void AddRef() override { ++nRef; }
    void Release() override { --nRef; }
    void SetNomFenetre(const wchar_t* psz) override { sFenetre = psz; }
    void AjouteTraduction(const wchar_t* pszId, const wchar_t* pszTexte) override { entrees.emplace_back(pszId, pszTexte); }
    int nRef = 1;
    std::wstring sFenetre;
    Entrees entrees;
};

class CBlocEssai final : public IBlocTraduction {
public:
    void AddRef() override { ++nRef; }
    void Release() override { --nRef; }
    bool bTraduit(const wchar_t* pszId, const wchar_t* pszTexte, const wchar_t** ppsz) override {
        demandes.emplace_back(pszId, pszTexte);
        auto it = traductions.find(pszId);
        if (it == traductions.end()) return false;
        *ppsz = it->second.c_str();
        return true;
    }
    int nRef = 1;
    std::map<std::wstring, std::wstring> traductions;
    Entrees demandes;
};

class VisiteursTraduction : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(300, 200, L"Titre").SetName(L"FEN_T");
        m_pclBouton = Ajoute(L"BTN", L"Valider", 0x201);
        m_pclSansLibelle = Ajoute(L"LIB", L"", 0x202);
    }
    CChampEssai* Ajoute(const wchar_t* pszNom, const wchar_t* pszLibelle, uint64_t qwId) {
        auto* pcl = new CChampEssai(4);
        PlaceChamp(pcl, 10, 10, 80, 20);
        pcl->SetQWID(qwId);
        pcl->SetName(pszNom);
        pcl->SetLibelle(pszLibelle);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        return pcl;
    }
    CChampEssai* m_pclBouton = nullptr;
    CChampEssai* m_pclSansLibelle = nullptr;
};

// The caption is an attribute (20001) under the control's full name; an
// empty caption and empty properties give no entry; a property's entry ends
// with its number.
TEST_F(VisiteursTraduction, ExtractedEntries) {
    CConstructeurEssai clConstructeur;
    {
        CVisiteurTradExtration clVisiteur(&clConstructeur);
        EXPECT_EQ(clConstructeur.nRef, 2);
        m_pclFen->VisiteChaineATraduireProfondeur(&clVisiteur);
        CAny clMessage;
        SetCAnyTexte(&clMessage, L"Aide du bouton");
        ASSERT_TRUE(m_pclBouton->bSetPropriete(3, clMessage, nullptr));
        clVisiteur.vVisite(m_pclBouton, 3);
        // An object without a name has no entry.
        CChampEssai clAnonyme(4);
        clAnonyme.SetLibelle(L"texte");
        clAnonyme.vVisiteChaineATraduire(&clVisiteur);
    }
    EXPECT_EQ(clConstructeur.nRef, 1);
    Entrees vus;
    for (const auto& e : clConstructeur.entrees) {
        EXPECT_FALSE(e.second.empty()) << e.first;
        EXPECT_NE(e.second, L"texte");
        EXPECT_NE(e.first.find(L':'), 0u);
        if (e.first.rfind(L"BTN:", 0) == 0 || e.first.rfind(L"LIB:", 0) == 0) vus.push_back(e);
    }
    EXPECT_EQ(vus, (Entrees{{L"BTN:20001", L"Valider"}, {L"BTN:3", L"Aide du bouton"}}));
}

// The block is asked for every entry; what it translates replaces the text
// (the caption through its attribute, a property written as a text), what it
// does not is left as it was.
TEST_F(VisiteursTraduction, TranslatingAnOpenWindow) {
    CAny clMessage;
    SetCAnyTexte(&clMessage, L"Aide");
    ASSERT_TRUE(m_pclBouton->bSetPropriete(3, clMessage, nullptr));
    CBlocEssai clBloc;
    clBloc.traductions[L"BTN:20001"] = L"OK";
    clBloc.traductions[L"LIB:20001"] = L"jamais";
    clBloc.traductions[L"LIB:3"] = L"jamais";
    m_pclFen->TraduireAvecIKVM(&clBloc);
    EXPECT_EQ(clBloc.nRef, 1);
    EXPECT_STREQ(m_pclBouton->pszGetLibelle(), L"OK");
    EXPECT_STREQ(m_pclSansLibelle->pszGetLibelle(), L"");
    CAny clLu;
    ASSERT_TRUE(m_pclBouton->bGetPropriete(3, &clLu, nullptr));
    EXPECT_EQ(sTexte(clLu), L"Aide");
    ASSERT_TRUE(m_pclSansLibelle->bGetPropriete(3, &clLu, nullptr));
    EXPECT_EQ(sTexte(clLu), L"");
    bool bDemandeMessage = false;
    for (const auto& d : clBloc.demandes) {
        EXPECT_NE(d.first, L"LIB:20001");
        EXPECT_NE(d.first, L"LIB:3");
        bDemandeMessage |= d == std::make_pair(std::wstring(L"BTN:3"), std::wstring(L"Aide"));
    }
    EXPECT_TRUE(bDemandeMessage);

    clBloc.traductions[L"BTN:3"] = L"Help";
    m_pclFen->TraduireAvecIKVM(&clBloc);
    ASSERT_TRUE(m_pclBouton->bGetPropriete(3, &clLu, nullptr));
    EXPECT_EQ(sTexte(clLu), L"Help");
    m_pclFen->TraduireAvecIKVM(nullptr);
}

// A compiled window's texts: its name first, then its entries; a record that
// cannot be read gives nothing.
TEST_F(VisiteursTraduction, CompiledWindowsTexts) {
    std::ifstream f(std::string(KV_FONCTIONS_OUVERTURES) + "/FEN_Essai.kvw", std::ios::binary);
    const std::string sOctets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(sOctets.empty());
    CKVBuffer clBuffer;
    clBuffer.Set(sOctets.data(), sOctets.size());
    CConstructeurEssai clConstructeur;
    EXPECT_TRUE(gpclExe->ExtraitTraductionFenFromBuffer(&clBuffer, &clConstructeur));
    EXPECT_EQ(clConstructeur.sFenetre, L"FEN_Essai");
    EXPECT_EQ(clConstructeur.entrees, (Entrees{{L"FEN_Essai:35", L"Essai"}}));
    EXPECT_EQ(clConstructeur.nRef, 1);

    CConstructeurEssai clRien;
    CKVBuffer clTronque;
    clTronque.Set(sOctets.data(), sOctets.size() / 3);
    EXPECT_FALSE(gpclExe->ExtraitTraductionFenFromBuffer(&clTronque, &clRien));
    EXPECT_TRUE(clRien.sFenetre.empty());
    EXPECT_TRUE(clRien.entrees.empty());
}

}  // namespace test_visiteurs_traduction
