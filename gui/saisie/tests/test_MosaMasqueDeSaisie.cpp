// The language's input mask object: its procedures called back through the
// stand-in virtual machine (registered C++ procedures that see what was
// pushed and assign their by-reference parameters), the would-be text of a
// keystroke, positions handed back by the application brought within the
// text, 8-bit parameters, failed calls, copy and reset, and an edit control
// whose MasqueSaisie is such an object.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/MosaMasqueDeSaisie.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_mosa_masque_de_saisie {

using namespace kvchampessai;
using namespace kvvaleursessai;
using kvhost::CHostParametre;
using Parametres = std::vector<CHostParametre>;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// What one call of a procedure received.
struct SAppel {
    std::vector<std::wstring> textes;  // texts by value, and by reference as they came
    std::vector<int64_t> entiers;      // integers by value, and by reference as they came
    std::vector<CHostParametre::EGenre> genres;
    std::vector<int> typesReference;   // type codes of the by-reference values
    std::string sOctets;               // the 8-bit text pushed, if any
};

SAppel Releve(const Parametres& t) {
    SAppel a;
    for (const CHostParametre& p : t) {
        a.genres.push_back(p.eGenre);
        switch (p.eGenre) {
            case CHostParametre::CHAINE: a.textes.push_back(p.sTexte); break;
            case CHostParametre::CHAINE_A: a.sOctets = p.sOctets; break;
            case CHostParametre::ENTIER: a.entiers.push_back(p.nEntier); break;
            case CHostParametre::REFERENCE:
                a.typesReference.push_back(static_cast<int>(p.nEntier & 0xFF));
                if ((p.nEntier & 0xFF) == ANYTYPE_KLI4)
                    a.entiers.push_back(nGetINTFromCAnyValDefaut(*p.pReference, -1));
                else
                    a.textes.push_back(sTexte(*p.pReference));
                break;
            default: break;
        }
    }
    return a;
}

// The class known to the global factory by its type text, for the life of
// the value; the factory found before is put back.
class CClasseConnue {
public:
    CClasseConnue() : m_piAvant(CInformationDLL::ms_piGlobalFactory) {
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        kvhost::AjouteTypeGlobal(CMosaMasqueDeSaisie::TYPE_CLASSE, CMosaMasqueDeSaisie::ms_piType);
    }
    ~CClasseConnue() {
        kvhost::RetireTypeGlobal(CMosaMasqueDeSaisie::TYPE_CLASSE);
        CInformationDLL::ms_piGlobalFactory = m_piAvant;
    }
    CClasseConnue(const CClasseConnue&) = delete;
    CClasseConnue& operator=(const CClasseConnue&) = delete;

private:
    IGlobalFactory* m_piAvant;
};

// A value of type 111 holding the object.
CAny ValeurObjet(CMosaMasqueDeSaisie* pcl) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLMOSA);
    cl.SetValue(static_cast<const void*>(pcl->pGetIObjetBase()));
    return cl;
}

class MosaMasque : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_piTypeAvant = CMosaMasqueDeSaisie::ms_piType;
        CMosaMasqueDeSaisie::ms_piType = reinterpret_cast<ITypeDescription*>(&m_nType);
        m_nProceduresAvant = kvhost::CHostVM::s_nGetProceduresVivantes();
        m_pclMasque = CMosaMasqueDeSaisie::s_pclCreeObjet(nullptr, nullptr);
    }
    void TearDown() override {
        if (m_pclMasque) m_pclMasque->vRelease();
        // Every procedure reference the objects took went back with them.
        EXPECT_EQ(kvhost::CHostVM::s_nGetProceduresVivantes(), m_nProceduresAvant);
        CMosaMasqueDeSaisie::ms_piType = m_piTypeAvant;
        CFenetreOuverteEssai::TearDown();
    }
    // A registered procedure found by name: the caller's reference.
    IAppelMethode* Procedure(const wchar_t* pszNom, kvhost::PFNHostProcedure pfn, std::vector<int> types = {},
                             bool bEchecAvecErreur = false) {
        m_vm.EnregistreProcedure(pszNom, std::move(pfn));
        if (!types.empty() || bEchecAvecErreur) m_vm.DeclareParametres(pszNom, std::move(types), bEchecAvecErreur);
        return m_vm.piTrouveProcedure(pszNom, nullptr, nullptr);
    }
    using PFNSetter = void (CMosaMasqueDeSaisie::*)(CCtxInfo*, CXError*, IAppelMethode*);
    // Sets a property of the object to a new procedure (the object keeps
    // its own reference).
    void Pose(CMosaMasqueDeSaisie* pcl, PFNSetter pfnSet, const wchar_t* pszNom, kvhost::PFNHostProcedure pfn,
              std::vector<int> types = {}, bool bEchecAvecErreur = false) {
        IAppelMethode* pi = Procedure(pszNom, std::move(pfn), std::move(types), bEchecAvecErreur);
        ASSERT_NE(pi, nullptr);
        (pcl->*pfnSet)(nullptr, nullptr, pi);
        pi->nRelease();
    }
    // A validation that records what it is given and answers what f says of it.
    kvhost::PFNHostProcedure Validation(std::vector<SAppel>& appels, std::function<bool(const SAppel&)> f) {
        return [&appels, f](const Parametres& t, CAny* pResultat) {
            appels.push_back(Releve(t));
            if (pResultat) SetCAnyBooleen(pResultat, f(appels.back()));
            return 1;
        };
    }
    struct SFrappe {
        bool bAccepte;
        std::wstring sTexte;
        unsigned nDebut, nFin;
        int bGere;
    };
    SFrappe Frappe(const wchar_t* pszTexte, unsigned nDebut, unsigned nFin, int nCaractere) {
        CTString s(pszTexte);
        int bGere = -1;
        const bool b = m_pclMasque->vbAccepteSaisie(&nCaractere, &nDebut, &nFin, &s, &bGere, nullptr);
        return {b, s.pszGet(), nDebut, nFin, bGere};
    }

    CMosaMasqueDeSaisie* m_pclMasque = nullptr;
    ITypeDescription* m_piTypeAvant = nullptr;
    int m_nType = 0;  // stands for the class's type description
    int m_nProceduresAvant = 0;
};

// A new object, or one after a reset, imposes nothing; a typing procedure
// makes it control each keystroke; an entry procedure alone does not.
TEST_F(MosaMasque, EmptyUntilAProcedureIsSetAndAfterAReset) {
    EXPECT_TRUE(m_pclMasque->bEstVide());
    EXPECT_FALSE(m_pclMasque->vbControleSaisieContinu());
    EXPECT_EQ(m_pclMasque->vpclCastToCMosaMasqueDeSaisie(), m_pclMasque);
    EXPECT_EQ(m_pclMasque->veGetFamille(), 5);
    EXPECT_EQ(m_pclMasque->nGetRefCount(), 1);
    const SFrappe r = Frappe(L"ab", 2, 2, 'c');
    EXPECT_TRUE(r.bAccepte);
    EXPECT_EQ(r.bGere, 0);

    auto rien = [](const Parametres&, CAny*) { return 1; };
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnEntree, L"Entree", rien);
    EXPECT_FALSE(m_pclMasque->bEstVide());
    EXPECT_FALSE(m_pclMasque->vbControleSaisieContinu());
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetvalideEnSaisie, L"Valide", rien);
    EXPECT_TRUE(m_pclMasque->vbControleSaisieContinu());
    // Writing the procedure held again changes nothing.
    IAppelMethode* pi = m_pclMasque->piGetvalideEnSaisie();
    m_pclMasque->SetvalideEnSaisie(nullptr, nullptr, pi);
    EXPECT_EQ(m_pclMasque->piGetvalideEnSaisie(), pi);

    m_pclMasque->RAZObjet(nullptr, nullptr);
    EXPECT_TRUE(m_pclMasque->bEstVide());
    EXPECT_FALSE(m_pclMasque->vbControleSaisieContinu());
    EXPECT_EQ(m_pclMasque->piGetformateEnEntree(), nullptr);
    // Formatting copies the text.
    CTString s;
    m_pclMasque->Formate(L"x y", &s, nullptr);
    EXPECT_STREQ(s.pszGet(), L"x y");
    m_pclMasque->FormateEnSaisie(nullptr, &s);
    EXPECT_STREQ(s.pszGet(), L"");
}

// The would-be text and caret of a keystroke.
TEST_F(MosaMasque, WouldBeTextOfAKeystroke) {
    struct {
        const wchar_t* pszTexte;
        unsigned nDebut, nFin;
        int nCaractere;
        const wchar_t* pszAttendu;
        unsigned nCurseur;
    } const tab[] = {
        {L"abcd", 1, 3, 'x', L"axd", 2},
        {L"abcd", 0, 0, 8, L"abcd", 0},   // Backspace at 0
        {L"abcd", 2, 3, 8, L"ad", 1},     // Backspace removes the selection and the character before
        {L"abcd", 4, 4, 8, L"abc", 3},
        {L"", 0, 0, 'x', L"x", 1},
        {L"abcd", 9, 7, 'x', L"abcdx", 5},  // positions past the end: at the end
        {L"abcd", 3, 1, 'x', L"axd", 2},    // start after end: the same selection
    };
    for (const auto& c : tab) {
        CTString s(c.pszTexte);
        unsigned d = c.nDebut, f = c.nFin;
        CMosaMasqueDeSaisie::_MajTexteEtSelectionSelonChar(s, d, f, c.nCaractere);
        EXPECT_STREQ(s.pszGet(), c.pszAttendu) << c.pszTexte << " " << c.nDebut << "-" << c.nFin;
        EXPECT_EQ(d, c.nCurseur);
        EXPECT_EQ(f, c.nCurseur);
    }
}

// "abcd", selection 1 to 3, "x": valideEnSaisie judges "axd" and
// formateEnSaisie receives ("abcd", 2, 4, "axd", 3, 3), each call in a call
// context of its own; a formatting that assigns nothing leaves the
// keystroke to the holder.
TEST_F(MosaMasque, KeystrokeGoesToValidationThenFormatting) {
    std::vector<SAppel> valides, formates;
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetvalideEnSaisie, L"Valide",
         Validation(valides, [](const SAppel& a) { return a.textes.at(0).size() <= 3; }));
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnSaisie, L"Formate", [&](const Parametres& t, CAny*) {
        formates.push_back(Releve(t));
        return 1;
    });
    m_vm.EffaceJournal();
    SFrappe r = Frappe(L"abcd", 1, 3, 'x');
    EXPECT_TRUE(r.bAccepte);
    EXPECT_EQ(r.bGere, 0);
    EXPECT_EQ(r.sTexte, L"abcd");
    EXPECT_EQ(r.nDebut, 1u);
    EXPECT_EQ(r.nFin, 3u);
    ASSERT_EQ(valides.size(), 1u);
    EXPECT_EQ(valides[0].textes, std::vector<std::wstring>{L"axd"});
    ASSERT_EQ(formates.size(), 1u);
    EXPECT_EQ(formates[0].genres,
              (std::vector<CHostParametre::EGenre>{CHostParametre::CHAINE, CHostParametre::ENTIER,
                                                   CHostParametre::ENTIER, CHostParametre::REFERENCE,
                                                   CHostParametre::REFERENCE, CHostParametre::REFERENCE}));
    EXPECT_EQ(formates[0].textes, (std::vector<std::wstring>{L"abcd", L"axd"}));
    EXPECT_EQ(formates[0].entiers, (std::vector<int64_t>{2, 4, 3, 3}));
    EXPECT_EQ(formates[0].typesReference, (std::vector<int>{ANYTYPE_KLDSTRW, ANYTYPE_KLI4, ANYTYPE_KLI4}));
    EXPECT_EQ(m_vm.SuiviAppels().nDonnes, 2);
    EXPECT_EQ(m_vm.SuiviAppels().nRendus, 2);
    EXPECT_EQ(m_vm.nGetNbParametre(), 0);

    // A fourth character is refused: formatting is not called.
    r = Frappe(L"abc", 3, 3, 'd');
    EXPECT_FALSE(r.bAccepte);
    EXPECT_EQ(r.sTexte, L"abc");
    EXPECT_EQ(formates.size(), 1u);
}

// The procedure's by-reference parameters: assigning only the sixth still
// takes parameter 4 as the text and both positions; positions the
// application hands back outside its text are brought within it, start
// first.
TEST_F(MosaMasque, AssignedPositionsAreTakenAndKeptWithinTheText) {
    struct {
        const wchar_t* pszNouveau;  // parameter 4 assigned (null: left)
        int nDebut, nFin;           // parameters 5 and 6 (0: left)
        const wchar_t* pszTexte;
        unsigned nDebutAttendu, nFinAttendu;
    } const tab[] = {
        {nullptr, 0, 4, L"axd", 2, 3},     // only the sixth: text and start as they came
        {L"ab", 10, -5, L"ab", 0, 2},      // out of range both ways, reversed
        {L"", 3, 3, L"", 0, 0},
        {L"axyd", 4, 2, L"axyd", 1, 3},
    };
    for (const auto& c : tab) {
        m_pclMasque->RAZObjet(nullptr, nullptr);
        Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnSaisie, L"Formate", [&](const Parametres& t, CAny*) {
            if (c.pszNouveau) {
                t.at(3).pReference->SetPSTRX(c.pszNouveau);
                t.at(3).MarqueAffecte();
            }
            if (c.nDebut) {
                SetCAnyEntier(t.at(4).pReference, c.nDebut);
                t.at(4).MarqueAffecte();
            }
            if (c.nFin) {
                SetCAnyEntier(t.at(5).pReference, c.nFin);
                t.at(5).MarqueAffecte();
            }
            return 1;
        });
        const SFrappe r = Frappe(L"abcd", 1, 3, 'x');
        EXPECT_TRUE(r.bAccepte);
        EXPECT_EQ(r.bGere, 1);
        EXPECT_EQ(r.sTexte, c.pszTexte);
        EXPECT_EQ(r.nDebut, c.nDebutAttendu) << c.nDebut << "," << c.nFin;
        EXPECT_EQ(r.nFin, c.nFinAttendu) << c.nDebut << "," << c.nFin;
    }
}

// Positions the holder gives past the text's end reach the procedures
// within it.
TEST_F(MosaMasque, HolderPositionsPastTheEndAreKeptWithinTheText) {
    std::vector<SAppel> formates;
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnSaisie, L"Formate", [&](const Parametres& t, CAny*) {
        formates.push_back(Releve(t));
        return 1;
    });
    const SFrappe r = Frappe(L"ab", 40, 7, 'c');
    EXPECT_TRUE(r.bAccepte);
    ASSERT_EQ(formates.size(), 1u);
    EXPECT_EQ(formates[0].textes, (std::vector<std::wstring>{L"ab", L"abc"}));
    EXPECT_EQ(formates[0].entiers, (std::vector<int64_t>{3, 3, 4, 4}));
}

// Procedures declared with 8-bit string parameters get the texts in the
// module's 8-bit code page: by value as 8-bit texts, by reference as values
// of the declared type, read back as text.
TEST_F(MosaMasque, EightBitParametersAreConverted) {
    std::vector<SAppel> valides, formates;
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetvalideEnSaisie, L"Valide",
         Validation(valides, [](const SAppel&) { return true; }), {0x12});
    Pose(
        m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnSaisie, L"Formate",
        [&](const Parametres& t, CAny*) {
            formates.push_back(Releve(t));
            t.at(3).pReference->SetPSTRX(L"\u00e9t\u00e9!");
            t.at(3).MarqueAffecte();
            return 1;
        },
        {0x13, 8, 8, 0x13, 8, 8});
    const SFrappe r = Frappe(L"\u00e9t\u00e9", 3, 3, 'x');
    EXPECT_TRUE(r.bAccepte);
    ASSERT_EQ(valides.size(), 1u);
    EXPECT_EQ(valides[0].genres, std::vector<CHostParametre::EGenre>{CHostParametre::CHAINE_A});
    EXPECT_EQ(valides[0].sOctets, "\xe9t\xe9x");
    ASSERT_EQ(formates.size(), 1u);
    EXPECT_EQ(formates[0].genres.at(0), CHostParametre::CHAINE_A);
    EXPECT_EQ(formates[0].sOctets, "\xe9t\xe9");
    EXPECT_EQ(formates[0].typesReference.at(0), 0x13);
    EXPECT_EQ(formates[0].textes, std::vector<std::wstring>{L"\u00e9t\u00e9x"});
    EXPECT_EQ(r.sTexte, L"\u00e9t\u00e9!");
    // Positions left as they came (5, 5, from 1): the end of the new text.
    EXPECT_EQ(r.nDebut, 4u);
    EXPECT_EQ(r.nFin, 4u);
}

// Entering and leaving: the in-out formatting replaces the text only when
// the procedure assigned it; the exit validation answers the procedure's
// boolean, true without one or without a call context.
TEST_F(MosaMasque, EntryAndExitProcedures) {
    std::vector<SAppel> sorties;
    CTString s(L"garde");
    EXPECT_FALSE(m_pclMasque->bFormateEnSortie(L"abc", nullptr, &s));
    EXPECT_TRUE(m_pclMasque->bValideEnSortie(L"abc", nullptr));

    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnSortie, L"Sortie", [&](const Parametres& t, CAny*) {
        sorties.push_back(Releve(t));
        return 1;
    });
    EXPECT_FALSE(m_pclMasque->bFormateEnSortie(L"abc", nullptr, &s));
    EXPECT_STREQ(s.pszGet(), L"garde");
    ASSERT_EQ(sorties.size(), 1u);
    EXPECT_EQ(sorties[0].genres, std::vector<CHostParametre::EGenre>{CHostParametre::REFERENCE});
    EXPECT_EQ(sorties[0].textes, std::vector<std::wstring>{L"abc"});

    Pose(
        m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnEntree, L"Entree",
        [&](const Parametres& t, CAny*) {
            sorties.push_back(Releve(t));
            t.at(0).pReference->SetPSTRX(L"[\u00e9]");
            t.at(0).MarqueAffecte();
            return 1;
        },
        {0x13});
    EXPECT_TRUE(m_pclMasque->bFormateEnEntree(L"\u00e9", nullptr, &s));
    EXPECT_STREQ(s.pszGet(), L"[\u00e9]");
    EXPECT_EQ(sorties.back().typesReference, std::vector<int>{0x13});

    std::vector<SAppel> valides;
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetvalideEnSortie, L"ValideSortie",
         Validation(valides, [](const SAppel& a) { return a.textes.at(0) == L"ok"; }));
    EXPECT_TRUE(m_pclMasque->bValideEnSortie(L"ok", nullptr));
    EXPECT_FALSE(m_pclMasque->bValideEnSortie(L"non", nullptr));

    // No call context: nothing blocks the user and nothing changes.
    m_vm.SetSansVMPourAppel(true);
    EXPECT_TRUE(m_pclMasque->bValideEnSortie(L"non", nullptr));
    s.Set(L"garde");
    EXPECT_FALSE(m_pclMasque->bFormateEnEntree(L"x", nullptr, &s));
    EXPECT_STREQ(s.pszGet(), L"garde");
    m_vm.SetSansVMPourAppel(false);
    EXPECT_EQ(m_vm.SuiviAppels().nDonnes, m_vm.SuiviAppels().nRendus);
}

// A call that fails in the application's code: its error is handed to the
// virtual machine, and the keystroke or the exit is refused.
TEST_F(MosaMasque, FailedCallsRefuseAndReportTheirError) {
    auto echec = [](const Parametres&, CAny*) { return 0; };
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnSaisie, L"Formate", echec, {}, true);
    const SFrappe r = Frappe(L"ab", 2, 2, 'c');
    EXPECT_FALSE(r.bAccepte);
    EXPECT_EQ(r.sTexte, L"ab");
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetvalideEnSortie, L"ValideSortie", echec, {}, true);
    EXPECT_FALSE(m_pclMasque->bValideEnSortie(L"ab", nullptr));
    EXPECT_EQ(m_vm.ErreursAffichees(),
              (std::vector<unsigned>{kvhost::VMERR_PROCEDURE_ECHEC, kvhost::VMERR_PROCEDURE_ECHEC}));
    // A push the virtual machine refuses: nothing left pushed, the error reported.
    m_vm.SetRefuseEmpile(true);
    EXPECT_FALSE(Frappe(L"ab", 2, 2, 'c').bAccepte);
    m_vm.SetRefuseEmpile(false);
    EXPECT_EQ(m_vm.nGetNbParametre(), 0);
    EXPECT_EQ(m_vm.ErreursAffichees().size(), 3u);
    EXPECT_EQ(m_vm.SuiviAppels().nDonnes, m_vm.SuiviAppels().nRendus);
}

// The application's code may reset the object, or let go of it, while its
// procedure runs: the call ends on a procedure and an object still alive.
TEST_F(MosaMasque, ProceduresMayLetGoOfTheObjectDuringTheirCall) {
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnSaisie, L"Formate", [&](const Parametres& t, CAny*) {
        m_pclMasque->RAZObjet(nullptr, nullptr);
        t.at(3).pReference->SetPSTRX(L"z");
        t.at(3).MarqueAffecte();
        return 1;
    });
    SFrappe r = Frappe(L"ab", 2, 2, 'c');
    EXPECT_TRUE(r.bAccepte);
    EXPECT_EQ(r.sTexte, L"z");
    EXPECT_TRUE(m_pclMasque->bEstVide());

    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetvalideEnSortie, L"ValideSortie", [&](const Parametres&, CAny* p) {
        m_pclMasque->vRelease();
        m_pclMasque = nullptr;
        SetCAnyBooleen(p, true);
        return 1;
    });
    CMosaMasqueDeSaisie* pcl = m_pclMasque;
    EXPECT_TRUE(pcl->bValideEnSortie(L"ab", nullptr));
    EXPECT_EQ(m_pclMasque, nullptr);
}

// A copy calls the same procedures; resetting the copy leaves the first
// object's procedures in place.
TEST_F(MosaMasque, CopyThenReset) {
    int nAppels = 0;
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetformateEnEntree, L"Entree", [&](const Parametres&, CAny*) {
        ++nAppels;
        return 1;
    });
    CMosaMasqueDeSaisie* pclCopie = CMosaMasqueDeSaisie::s_pclCreeObjet(nullptr, nullptr);
    pclCopie->vCopie(nullptr, nullptr, m_pclMasque->pGetIObjetComposante());
    EXPECT_EQ(pclCopie->piGetformateEnEntree(), m_pclMasque->piGetformateEnEntree());
    CTString s;
    pclCopie->bFormateEnEntree(L"a", nullptr, &s);
    EXPECT_EQ(nAppels, 1);
    pclCopie->RAZObjet(nullptr, nullptr);
    EXPECT_TRUE(pclCopie->bEstVide());
    EXPECT_FALSE(m_pclMasque->bEstVide());
    m_pclMasque->bFormateEnEntree(L"a", nullptr, &s);
    EXPECT_EQ(nAppels, 2);
    pclCopie->vRelease();
}

// An edit control whose MasqueSaisie is a mask object: the control holds a
// reference, shows its value through it, lets it judge keystrokes for the
// control, and gives the reference back when the mask changes.
TEST_F(MosaMasque, EditControlWithAMaskObject) {
    std::optional<CClasseConnue> clClasse(std::in_place);
    OuvreFenetre(400, 200);
    auto* pcl = new CSaisie;
    PlaceChamp(pcl, 10, 10, 200, 30);
    pcl->SetQWID(0x201);
    m_pclFen->vAddChampEx(pcl, 0);
    pcl->nRelease();
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));

    std::vector<SAppel> valides;
    Pose(m_pclMasque, &CMosaMasqueDeSaisie::SetvalideEnSaisie, L"Valide",
         Validation(valides, [](const SAppel& a) { return a.textes.at(0).find(L'!') == std::wstring::npos; }));
    const CAny clObjet = ValeurObjet(m_pclMasque);
    const int nRefs = m_pclMasque->nGetRefCount();
    pcl->xSet_PropMasqueSaisie(clObjet, nullptr);
    ASSERT_NE(pcl->pclGetMasque(), nullptr);
    EXPECT_EQ(pcl->pclGetMasque()->vpclCastToCMosaMasqueDeSaisie(), m_pclMasque);
    EXPECT_EQ(m_pclMasque->nGetRefCount(), nRefs + 1);
    EXPECT_EQ(sTexte(pcl->clGetValeurMasque()), L"");
    // The same object again keeps one reference for the control.
    pcl->xSet_PropMasqueSaisie(clObjet, nullptr);
    EXPECT_EQ(m_pclMasque->nGetRefCount(), nRefs + 1);

    pcl->SetValeur(Texte(L"abc"));
    CTString s;
    pcl->GetTextAffiche(&s);
    EXPECT_STREQ(s.pszGet(), L"abc");
    CAny clValeur;
    pcl->GetValeur(&clValeur);
    EXPECT_EQ(sTexte(clValeur), L"abc");

    // A keystroke for the control runs with the control as calling object.
    m_vm.EffaceJournal();
    CTString sTexteSaisi(L"abc");
    unsigned d = 3, f = 3;
    int nCar = '!', bGere = 0;
    EXPECT_FALSE(pcl->pclGetMasque()->vbAccepteSaisie(&nCar, &d, &f, &sTexteSaisi, &bGere,
                                                       pcl->_pclGetCallerPourMosaMasque()));
    bool bAppelant = false;
    for (const std::string& sLigne : m_vm.Journal()) bAppelant |= sLigne == "vm:7 bSetCallingObject(ptr)";
    EXPECT_TRUE(bAppelant);
    ASSERT_EQ(valides.size(), 1u);
    EXPECT_EQ(valides[0].textes.at(0), L"abc!");

    pcl->xSet_PropMasqueSaisie(Texte(L""), nullptr);
    EXPECT_EQ(m_pclMasque->nGetRefCount(), nRefs);
    EXPECT_EQ(pcl->pclGetMasque()->vpclCastToCMosaMasqueDeSaisie(), nullptr);

    // Without the class known to the factory the value is no mask object.
    clClasse.reset();
    CMosaMasqueDeSaisie* pclTrouve = m_pclMasque;
    EXPECT_FALSE(CSaisie::bGetMosaMasqueFromAny(clObjet, &pclTrouve));
    EXPECT_EQ(pclTrouve, nullptr);
}

// The control gives its reference back when it is destroyed.
TEST_F(MosaMasque, DestroyedControlReleasesTheObject) {
    const CClasseConnue clClasse;
    {
        auto* pcl = new CSaisie;
        CAny clMasque = ValeurObjet(m_pclMasque);
        EXPECT_TRUE(pcl->bChangeMasqueSaisie(clMasque, nullptr, nullptr, 0));
        EXPECT_EQ(pcl->pclGetMasque(), static_cast<CMasque*>(m_pclMasque));
        const int nAvecControle = m_pclMasque->nGetRefCount();
        pcl->nRelease();
        EXPECT_EQ(m_pclMasque->nGetRefCount(), nAvecControle - 1);
    }
    EXPECT_EQ(m_pclMasque->nGetRefCount(), 1);
}

}  // namespace test_mosa_masque_de_saisie
