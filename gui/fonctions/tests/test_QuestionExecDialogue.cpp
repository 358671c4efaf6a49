// The execution-time question as the displaying code takes it: the input's
// kind and mask from the variable's type and the regional settings, the
// dialog packed into one value object of the machine, the member the window
// leaves the value entered in, and the edit control a description may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/application/QuestionExec.h"
#include "gui/fonctions/QuestionKorvan.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostInfoLangue.h"
#include "host/services/HostObjetAny.h"
#include "host/services/HostServices.h"
#include "host/services/HostVariableKL.h"

namespace test_question_exec_dialogue {

using kvhost::CHostObjetAny;

// Fixture for the packed dialog. It gives the machine a source of value objects and a
// regional-settings object, then compares the number of live objects and members before and after
// each test. A test that keeps a member pointer must therefore release it before its body ends, or
// TearDown fails.
class QuestionExecDialogue : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        // The factory pointer is a static shared by the whole process, so the former value is kept
        // and put back in TearDown. InitParamVariantDialogue packs nothing while this pointer is
        // null.
        m_piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        m_pclLangue = new CHostInfoLangue();
        m_vm.SetInfoLangue(m_pclLangue);
        // The counts are a baseline rather than an expected zero, so objects that were already
        // alive before the test do not matter.
        m_nObjetsAvant = CHostObjetAny::s_nVivants();
        m_nMembresAvant = kvhost::CHostMembreObjetAny::s_nVivants();
    }
    // This runs after the test body has returned, so its local values are already destroyed when
    // the counts are compared.
    void TearDown() override {
        // Every object and member the dialogues made came back.
        EXPECT_EQ(CHostObjetAny::s_nVivants(), m_nObjetsAvant);
        EXPECT_EQ(kvhost::CHostMembreObjetAny::s_nVivants(), m_nMembresAvant);
        // The settings are detached from the machine before the fixture gives up its reference, so
        // the machine is not left pointing at an object that may be gone.
        m_vm.SetInfoLangue(nullptr);
        m_pclLangue->nRelease();
        CInformationDLL::ms_piGlobalFactory = m_piFactoryAvant;
        CFonctionsEssai::TearDown();
    }
    // The members of an object as "name=text" joined by blanks.
    static std::wstring sResume(const CHostObjetAny* pcl) {
        std::wstring s;
        if (!pcl) return L"<none>";
        for (const std::wstring& sNom : pcl->Noms()) {
            if (!s.empty()) s += L' ';
            s += sNom + L'=' + pcl->sTexte(sNom);
        }
        return s;
    }
    // Only the numeric mask varies between rows. The currency mask stays fixed, and the currency
    // row expects it back unchanged.
    void SetMasqueNumerique(const wchar_t* psz) {
        m_pclLangue->SetInfoSaisie({1, psz, L"999 999 999,99 \u20ac"});
    }

    IGlobalFactory* m_piFactoryAvant = nullptr;
    CHostInfoLangue* m_pclLangue = nullptr;
    int m_nObjetsAvant = 0;
    int m_nMembresAvant = 0;
};

// Gives a value its type and assigns no content, which is enough where only the type decides the
// input's kind and mask.
CAny Valeur(uint16_t nType) {
    CAny cl;
    cl.__SetType(nType, 0);
    return cl;
}
CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
CAny Entier(int32_t n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

// The worked examples: the "saisie" member of the dialog object and what
// the standard dialog is given for the same question.
TEST_F(QuestionExecDialogue, InputKindAndMaskFromTheVariablesType) {
    CAny clBooleen;
    SetCAnyBooleen(&clBooleen, true);
    // The flag bMasqueDonne is separate from the mask itself because an empty text and the number
    // 0 are both masks a caller can give. When it is false, a null pointer is passed instead.
    struct SCas {
        const char* pszNom;
        CAny clVariable;
        const wchar_t* pszMasqueNumerique;  // the settings' numeric mask; null: no settings at all
        bool bMasqueDonne;
        CAny clMasqueDonne;
        const wchar_t* pszSaisie;  // the "saisie" member, "valeur" aside
        int nTypeStandard;         // GetInformationSaisie
        const wchar_t* pszMasqueStandard;
    };
    // For an integer the decimals are cut from each part of the mask: "999,99;(999,99)" becomes
    // "999;(999)", closing parenthesis kept, while a real keeps "-999 999,99" whole. In each row
    // but the boolean one, adapteLargeur and utiliseTouteLaLargeur are opposites. The boolean row
    // has neither, and its type 5 becomes 0 for the standard dialog.
    const SCas aCas[] = {
        {"integer, one part", Entier(12), L"-999 999,99", false, CAny(),
         L"type=1 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=-999 999 utiliseTouteLaLargeur=0", 1,
         L"-999 999"},
        {"integer, two parts", Entier(12), L"999,99;-999,99", false, CAny(),
         L"type=1 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=999;-999 utiliseTouteLaLargeur=0", 1,
         L"999;-999"},
        {"integer, parenthesised negative part", Entier(12), L"999,99;(999,99)", false, CAny(),
         L"type=1 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=999;(999) utiliseTouteLaLargeur=0", 1,
         L"999;(999)"},
        {"real keeps its decimals", Valeur(ANYTYPE_KLR8), L"-999 999,99", false, CAny(),
         L"type=1 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=-999 999,99 utiliseTouteLaLargeur=0", 1,
         L"-999 999,99"},
        {"date-time", Valeur(ANYTYPE_KLDATETIME), L"999", false, CAny(),
         L"type=2 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=JJ/MM/AAAA HH:mm:SS "
         L"formatMemorise=AAAAMMJJHHmmSS utiliseTouteLaLargeur=0",
         2, L"JJ/MM/AAAA HH:mm:SS"},
        {"date: no storage format", Valeur(ANYTYPE_KLDATEW), L"999", false, CAny(),
         L"type=2 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=JJ/MM/AAAA utiliseTouteLaLargeur=0", 2,
         L"JJ/MM/AAAA"},
        {"time", Valeur(ANYTYPE_KLTIMEW), L"999", false, CAny(),
         L"type=3 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=HH:MM:SS utiliseTouteLaLargeur=0", 3,
         L"HH:MM:SS"},
        {"currency", Valeur(ANYTYPE_KLCY), L"999", false, CAny(),
         L"type=4 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=999 999 999,99 \u20ac "
         L"utiliseTouteLaLargeur=0",
         4, L"999 999 999,99 \u20ac"},
        {"text, empty mask given", Texte(L"Alice"), L"999", true, Texte(L""),
         L"type=0 effacementAutomatique=0 adapteLargeur=0 utiliseTouteLaLargeur=1", 0, L""},
        {"text, mask given", Texte(L"Alice"), L"999", true, Texte(L"AAA"),
         L"type=0 effacementAutomatique=0 adapteLargeur=1 masqueSaisie=AAA utiliseTouteLaLargeur=0", 0, L"AAA"},
        {"text, mask constant given", Texte(L"Alice"), L"999", true, Entier(7),
         L"type=0 effacementAutomatique=0 adapteLargeur=0 masqueSaisie=7 utiliseTouteLaLargeur=1", 0, L"7"},
        {"integer, mask value 0 ignored", Entier(12), L"-999 999,99", true, Entier(0),
         L"type=1 effacementAutomatique=1 adapteLargeur=1 masqueSaisie=-999 999 utiliseTouteLaLargeur=0", 1,
         L"-999 999"},
        {"integer, no regional settings", Entier(12), nullptr, false, CAny(),
         L"type=1 effacementAutomatique=1 adapteLargeur=1 utiliseTouteLaLargeur=0", 1, L""},
        {"integer, empty default mask", Entier(12), L"", false, CAny(),
         L"type=1 effacementAutomatique=1 adapteLargeur=1 utiliseTouteLaLargeur=0", 1, L""},
        {"boolean: a check box", clBooleen, L"999", false, CAny(), L"type=5 libelleOptionnel=Oui", 0, L""},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        // One settings object serves the whole table, so each row starts by undoing what the row
        // before it replaced or cleared.
        m_pclLangue->RemetDefauts();
        // Null and empty are different cases. Null clears the settings altogether, while an empty
        // text installs an empty numeric mask; for an integer both must end with no "masqueSaisie"
        // member.
        if (c.pszMasqueNumerique)
            SetMasqueNumerique(c.pszMasqueNumerique);
        else
            m_pclLangue->Efface();
        // Declared before the question that receives its address, so it is destroyed after it.
        kvhost::CHostVariableKL clVariable(1, c.clVariable);
        CQuestionExec clQuestion;
        clQuestion.SetVariable(&clVariable);
        STContexteKorvanQuestion stContexte;
        // Set for each row, but expected only in the check box's members; the other inputs must
        // leave it out.
        stContexte.sLibelleOptionnel.Set(L"Oui");
        // This copy lives for the whole row because both the context and the later
        // GetInformationSaisie call take its address.
        CAny clMasque(c.clMasqueDonne);
        if (c.bMasqueDonne) stContexte.pclMasqueSaisie = &clMasque;

        CAny clDialogue;
        // No holder is passed, so the input carries no "valeur" member even though the question
        // has a variable.
        clQuestion.InitParamVariantDialogue(&m_vm, &stContexte, &clDialogue, nullptr);
        const CHostObjetAny* pclDialogue = CHostObjetAny::pclDe(clDialogue);
        ASSERT_NE(pclDialogue, nullptr);
        EXPECT_EQ(sResume(pclDialogue->pclObjet(L"saisie")), c.pszSaisie);

        // The mask, the two flags and the button start with values that no row expects, so an
        // output the call leaves unwritten makes the test fail.
        ETYPESAISIE eType = TYPESAISIE_DUREE;
        CTString sMasque(L"?");
        bool bMotDePasse = true, bOrthographe = true;
        int nBouton = -1;
        clQuestion.GetInformationSaisie(&m_vm, c.bMasqueDonne ? &clMasque : nullptr, &eType, &sMasque, &bMotDePasse,
                                        &bOrthographe, &nBouton);
        EXPECT_EQ(eType, c.nTypeStandard);
        EXPECT_STREQ(sMasque.pszGet(), c.pszMasqueStandard);
        EXPECT_FALSE(bMotDePasse);
        EXPECT_FALSE(bOrthographe);
        EXPECT_EQ(nBouton, 0);
    }
}

// The dialog's own members, in order; the icon flag of the question's type;
// no input without a variable unless the context asks for one.
TEST_F(QuestionExecDialogue, DialogObjectMembersAndIcon) {
    CDescriptionQuestionExec clDescription;
    clDescription.AjouteBouton(L"Oui");
    clDescription.AjouteBouton(L"Non");
    // The first button keeps the return value it was given when added, which comes out as 1; this
    // one replaces its own with 7.
    clDescription.m_tabBouton[1]->m_nValeurRetour = 7;
    // The description counts buttons from 0 and the dialog object from 1. Index 1 therefore comes
    // out as boutonParDefaut=2, and -1, no button, as boutonAnnulation=0.
    clDescription.m_nBoutonDefaut = 1;
    clDescription.m_nBoutonAnnulation = -1;
    clDescription.m_sImage.Set(L"logo.png");
    gpclExe->m_nDelaiFermetureMessageBox = 3000;
    struct SCas {
        int32_t nType;
        int nIcone;
    };
    for (const SCas& c : {SCas{1, 32}, SCas{2, 48}, SCas{3, 64}, SCas{7, 0}}) {
        SCOPED_TRACE(c.nType);
        clDescription.m_nType = c.nType;
        // Built inside the loop, after the type is set, so that each question takes the type of
        // its own row.
        CQuestionExec clQuestion(clDescription);
        clQuestion.SetTitre(L"Titre");
        clQuestion.SetMessage(L"Continuer ?");
        EXPECT_EQ(static_cast<int>(clQuestion.dwGetType()), c.nIcone);
        CAny clDialogue;
        clQuestion.InitParamVariantDialogue(&m_vm, nullptr, &clDialogue, nullptr);
        ASSERT_EQ(clDialogue.nGetTypeCode(), ANYTYPE_KLOBJET_ANY);
        const CHostObjetAny* pcl = CHostObjetAny::pclDe(clDialogue);
        ASSERT_NE(pcl, nullptr);
        // The comparison covers the whole text, so it also proves that there is no "saisie" member
        // when neither a variable nor a context is given.
        EXPECT_EQ(sResume(pcl), L"titre=Titre message=Continuer ? boutonParDefaut=2 boutonAnnulation=0 type=" +
                                    std::to_wstring(c.nIcone) +
                                    L" image=logo.png delaisAvantFermeture=3000 tabBouton=");
        // The summary shows texts only, so a number stored as a string would look the same there;
        // the stored types are checked apart.
        EXPECT_EQ(pcl->nType(L"titre"), ANYTYPE_KLDSTRW);
        EXPECT_EQ(pcl->nType(L"type"), ANYTYPE_KLI4);
        const auto tabBoutons = pcl->pclMembre(L"tabBouton")->Elements();
        ASSERT_EQ(tabBoutons.size(), 2u);
        EXPECT_EQ(sResume(tabBoutons[0]->pclObjet()), L"lib=Oui val=1");
        EXPECT_EQ(sResume(tabBoutons[1]->pclObjet()), L"lib=Non val=7");
    }
    // The delay belongs to the application object, not to the question, so it is cleared before
    // the remaining checks.
    gpclExe->m_nDelaiFermetureMessageBox = 0;

    // An input asked by the context without a variable: a text input, and
    // no "valeur" even with a holder.
    CQuestionExec clQuestion(clDescription);
    STContexteKorvanQuestion stContexte;
    stContexte.bSaisieSansVariable = true;
    CAny clDialogue;
    // Starts null so that the check after the call shows the holder was left alone.
    IMembreObjetAny* piValeur = nullptr;
    clQuestion.InitParamVariantDialogue(&m_vm, &stContexte, &clDialogue, &piValeur);
    EXPECT_EQ(sResume(CHostObjetAny::pclDe(clDialogue)->pclObjet(L"saisie")),
              L"type=0 effacementAutomatique=0 adapteLargeur=0 utiliseTouteLaLargeur=1");
    EXPECT_EQ(piValeur, nullptr);

    // Without the machine's value objects nothing is packed.
    CInformationDLL::ms_piGlobalFactory = nullptr;
    CAny clRien;
    clQuestion.InitParamVariantDialogue(&m_vm, &stContexte, &clRien, &piValeur);
    EXPECT_EQ(clRien.nGetTypeCode(), ANYTYPE_VIDE);
    CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
}

// The holder receives the "valeur" member (what it held is released): the
// window's value is read back from it after the object is gone.
TEST_F(QuestionExecDialogue, ValueMemberHandedToTheHolder) {
    kvhost::CHostVariableKL clVariable(1, Texte(L"Alice"));
    CQuestionExec clQuestion;
    clQuestion.SetVariable(&clVariable);
    IMembreObjetAny* piValeur = nullptr;
    CAny clPremier;
    clQuestion.InitParamVariantDialogue(&m_vm, nullptr, &clPremier, &piValeur);
    ASSERT_NE(piValeur, nullptr);
    IMembreObjetAny* piPremier = piValeur;
    // The second call releases the reference the holder had. This extra one keeps the first member
    // alive until the addresses are compared; otherwise the new member could be allocated at the
    // same address and the two would look equal.
    piPremier->vAddRef();
    CAny clDialogue;
    clQuestion.InitParamVariantDialogue(&m_vm, nullptr, &clDialogue, &piValeur);
    ASSERT_NE(piValeur, piPremier);
    piPremier->vRelease();
    clPremier = CAny();

    CHostObjetAny* pclSaisie = CHostObjetAny::pclDe(clDialogue)->pclObjet(L"saisie");
    EXPECT_EQ(pclSaisie->sTexte(L"valeur"), L"Alice");
    // The value comes last, after the members that describe the input.
    EXPECT_EQ(pclSaisie->Noms().back(), L"valeur");
    // The window types a value, then the dialog object goes.
    CAny clTape = Texte(L"Bob");
    CXErrorModule clErreur;
    // The value is written through the dialog object's member and read below through the holder,
    // which shows that both are the same member.
    pclSaisie->pclMembre(L"valeur")->vbSetValeur(&clTape, &clErreur);
    // From here the holder's reference is what keeps the member alive, and pclSaisie must no
    // longer be used.
    clDialogue = CAny();
    CAny clLu;
    EXPECT_TRUE(piValeur->vbGetValeur(&clLu, &clErreur));
    CXYString<wchar_t> s;
    clLu.__nFillString(s, nullptr);
    EXPECT_STREQ(s.pszGet(), L"Bob");
    // The caller owns the reference left in the holder; without this release the member count in
    // TearDown would not match.
    piValeur->vRelease();
}

// An edit control held by the description: its size makes the input keep
// its width, its automatic erase is the dialog's, and the standard dialog
// learns its password, spelling and erase-button settings. Bytes that
// cannot be read count as no control.
TEST_F(QuestionExecDialogue, EditControlOfTheDescription) {
    auto* pclModele = new CSaisie;
    ASSERT_GE(pclModele->hResInit(), 0);
    pclModele->xSet_PropTaille(Entier(12), nullptr);
    pclModele->SetEffacementAuto(true);
    pclModele->SetPassword(true);
    pclModele->SetVerifieOrthographe(1);
    pclModele->SetBoutonSuppression(2);
    CSimpleBuffer clOctets;
    // The settings must be made before this point, since the description receives only these bytes
    // and the control itself is released just after.
    pclModele->xToBuffer(&clOctets);
    pclModele->nRelease();

    CDescriptionQuestionExec clDescription;
    clDescription.m_nTypeChampSaisie = 2;
    clDescription.m_clDescriptionChampSaisie.CopyBuffer(clOctets.pGetBuffer(), clOctets.nGetSize());
    kvhost::CHostVariableKL clVariable(1, Texte(L"secret"));
    CQuestionExec clQuestion(clDescription);
    clQuestion.SetVariable(&clVariable);
    CAny clDialogue;
    clQuestion.InitParamVariantDialogue(&m_vm, nullptr, &clDialogue, nullptr);
    // Without a control, a text input has adapteLargeur=0 and utiliseTouteLaLargeur=1; the size 12
    // reverses both. The password, spelling and erase-button settings do not appear here and are
    // read through GetInformationSaisie.
    EXPECT_EQ(sResume(CHostObjetAny::pclDe(clDialogue)->pclObjet(L"saisie")),
              L"type=0 tailleSaisie=12 effacementAutomatique=1 adapteLargeur=1 utiliseTouteLaLargeur=0");
    ETYPESAISIE eType = TYPESAISIE_DUREE;
    CTString sMasque;
    bool bMotDePasse = false, bOrthographe = false;
    int nBouton = 0;
    clQuestion.GetInformationSaisie(&m_vm, nullptr, &eType, &sMasque, &bMotDePasse, &bOrthographe, &nBouton);
    EXPECT_EQ(eType, TYPESAISIE_TEXTE);
    EXPECT_TRUE(bMotDePasse);
    EXPECT_TRUE(bOrthographe);
    EXPECT_EQ(nBouton, 2);

    CDescriptionQuestionExec clAbimee;
    clAbimee.m_nTypeChampSaisie = 2;
    // Three bytes that do not form a control: _pclCreeChampSaisie gives null, and the dialog falls
    // back to the members of a plain text input instead of failing.
    clAbimee.m_clDescriptionChampSaisie.CopyBuffer("\1\2\3", 3);
    CQuestionExec clQuestionAbimee(clAbimee);
    EXPECT_EQ(clQuestionAbimee._pclCreeChampSaisie(), nullptr);
    clQuestionAbimee.SetVariable(&clVariable);
    CAny clDialogueAbime;
    clQuestionAbimee.InitParamVariantDialogue(&m_vm, nullptr, &clDialogueAbime, nullptr);
    EXPECT_EQ(sResume(CHostObjetAny::pclDe(clDialogueAbime)->pclObjet(L"saisie")),
              L"type=0 effacementAutomatique=0 adapteLargeur=0 utiliseTouteLaLargeur=1");
}

}  // namespace test_question_exec_dialogue
