// A looper read from a window (loopers.yaml): the window loader builds it
// from its whole record (the table's part with the attributes, the
// looper's own record with its two break levels, the row template with an
// edit, a check box, an image and a static text). A row applied to the
// template shows its values in the template's controls; the break parts
// stand at the top and the bottom of a row's block; a looper record of a
// version outside its range or shorter than it announces is refused.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ObjFactory.h"
#include "base/abi/IImagePNT.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/ChampImage.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/StyleTable.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/valeurs/ValeursOBJ.h"

#define KV_FONCTIONS_OUVERTURES KV_LOOPERS_PATH
#include "gui/fonctions/tests/FonctionsEssai.h"

namespace essai_zr_fenetre {

// The controls the window's containers make: the image here (the factory
// has no creation function for it yet), every other type from the factory.
CChamp* pclCreeChamp(int nId) {
    CChamp* pcl = nullptr;
    if (nId == 8) {
        pcl = new CChampImage();
    } else {
        void* p = nullptr;
        if (CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nId), &p) < 0 || !p) return nullptr;
        return dynamic_cast<CChamp*>(static_cast<CObjet*>(p));
    }
    if (pcl->hResInit() < 0) {
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
        return nullptr;
    }
    return pcl;
}

std::wstring Texte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

std::wstring Propriete(CChamp* pcl, int nPropriete) {
    CAny cl;
    pcl->xGetPropriete(nPropriete, &cl);
    return Texte(cl);
}

class ZoneRepeteeFenetre : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChamp);
    }
    void ApresSuppressions() override {
        if (m_pclFen) m_pclFen->nRelease();
        m_pclFen = nullptr;
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    }
    // The window loaded by the loader (null and its error code when it is
    // not built).
    CFenPrincipale* Charge(const wchar_t* pszNom, unsigned* pnErreur = nullptr) {
        unsigned nErreur = 0;
        CFenPrincipale* pcl = nullptr;
        try {
            pcl = CComposanteOBJ::_xpclsChargeFen(&m_vm, pszNom, nullptr, nullptr, 0, 0);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        if (pnErreur) *pnErreur = nErreur;
        return pcl;
    }
    CChampZoneRepeteeObj* ZR() {
        m_pclFen = Charge(L"FEN_ZoneRepetee");
        if (!m_pclFen) return nullptr;
        return dynamic_cast<CChampZoneRepeteeObj*>(m_pclFen->pclGetChampFromName(L"ZR_Essai"));
    }
    // What the looper's creation does for the attributes and the breaks:
    // each attribute bound to its template control, each break to the
    // attribute it groups on.
    static void Lie(CChampZoneRepeteeObj& cl) {
        for (int i = 0; i < cl.nGetNbAttribut(); ++i)
            if (CAttributBase* pcl = cl.pclGetAttribut(i)) pcl->vInitSurOnCreate();
        cl._CreeAttributPourToutesRuptures();
    }

    CFenPrincipale* m_pclFen = nullptr;
};

TEST_F(ZoneRepeteeFenetre, ReadsBackWithTemplateAttributesAndBreaks) {
    CChampZoneRepeteeObj* p = ZR();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nGetHauteurLigneZR(), 50);
    EXPECT_EQ(p->nGetLargeurColonneInitiale(), 300);
    // The template's four controls, in the record's order, with the looper
    // as their parent.
    CConteneurChamp& clModele = p->rclGetModele();
    ASSERT_EQ(clModele.nGetNbChamp(), 4);
    const std::vector<std::pair<std::wstring, uint32_t>> tabAttendu = {
        {L"SAI_Nom", 2}, {L"INT_Coche", 5}, {L"IMG_Photo", 8}, {L"LIB_Titre", 3}};
    for (int i = 0; i < 4; ++i) {
        CChamp* pcl = clModele.pclGetChamp(i);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(std::wstring(pcl->pszGetName()), tabAttendu[size_t(i)].first);
        EXPECT_EQ(pcl->dwGetId(), tabAttendu[size_t(i)].second);
        EXPECT_EQ(pcl->pclGetChampParent(), p);
    }
    // The three attributes bound as written.
    ASSERT_EQ(p->nGetNbAttribut(), 3);
    const std::vector<std::pair<std::wstring, std::wstring>> tabAttributs = {
        {L"ATT_NOM", L"SAI_Nom"}, {L"ATT_COCHE", L"INT_Coche"}, {L"ATT_TITRE", L"LIB_Titre"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(p->pszGetNomAttribut(i)), tabAttributs[size_t(i)].first);
        int nPropriete = 0;
        EXPECT_EQ(std::wstring(p->pszGetChampAssocieAttribut(i, &nPropriete)), tabAttributs[size_t(i)].second);
        EXPECT_EQ(nPropriete, 1);
    }
    // Two break levels, each header and footer with its static text, and
    // their heights.
    ASSERT_EQ(p->nGetNbRupture(), 2);
    const int anHauteur[2][2] = {{20, 30}, {16, 26}};
    for (int i = 0; i < 2; ++i) {
        CBlocRuptureZR* pcl = p->pclGetRupture(i);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->clGetHaut().nGetHauteurAPI(), anHauteur[i][0]);
        EXPECT_EQ(pcl->clGetBas().nGetHauteurAPI(), anHauteur[i][1]);
        for (CRuptureZR* pclPartie : {&pcl->clGetHaut(), &pcl->clGetBas()}) {
            ASSERT_EQ(pclPartie->nGetNbChamp(), 1);
            EXPECT_EQ(std::wstring(pclPartie->pclGetChamp(0)->pszGetName()), L"LIB_Rupture");
        }
    }
    // Bound to the template's controls, the breaks to their attributes.
    Lie(*p);
    EXPECT_EQ(p->pclGetChampAssocieAttribut(0), clModele.pclGetChamp(0));
    EXPECT_EQ(p->pclGetChampAssocieAttribut(1), clModele.pclGetChamp(1));
    EXPECT_EQ(p->pclGetChampAssocieAttribut(2), clModele.pclGetChamp(3));
    EXPECT_EQ(p->pclGetRupture(0)->nGetNumColOuAttRuptureEffectif(), 2);
    EXPECT_EQ(p->pclGetRupture(1)->nGetNumColOuAttRuptureEffectif(), 0);
}

// The check box and the static text keep what they are given; the edit's
// text lives in its widget, which the looper's support window makes when
// the window is created: here only its attribute's row value is read.
TEST_F(ZoneRepeteeFenetre, ARowAppliedShowsItsValuesInTheControls) {
    CChampZoneRepeteeObj* p = ZR();
    ASSERT_NE(p, nullptr);
    Lie(*p);
    p->xnTableAjoute_55(L"Dupont\t1\tClients", 0x80);
    p->xnTableAjoute_55(L"Durand\t0\tFournisseurs", 0x80);
    CConteneurChamp& clModele = p->rclGetModele();
    CChamp* pclCase = clModele.pclGetChamp(1);
    CChamp* pclLibelle = clModele.pclGetChamp(3);
    p->_AttributVersPropChamp(0, -1, 0, nullptr, nullptr);
    EXPECT_EQ(Propriete(pclCase, 1), L"1");
    EXPECT_EQ(Propriete(pclLibelle, 1), L"Clients");
    p->_AttributVersPropChamp(1, -1, 0, nullptr, nullptr);
    EXPECT_EQ(Propriete(pclCase, 1), L"0");
    EXPECT_EQ(Propriete(pclLibelle, 1), L"Fournisseurs");
    // A row the looper does not have changes nothing.
    p->_AttributVersPropChamp(2, -1, 0, nullptr, nullptr);
    EXPECT_EQ(Propriete(pclLibelle, 1), L"Fournisseurs");
    EXPECT_EQ(Texte(*p->vpclGetCellValueConst(0, 1)), L"Durand");
    EXPECT_FALSE(p->bLigneVide(0));
}

// A static text in the system text colour (its default) without a
// background takes, while drawn in a selected row, the selection's text
// colour the row painter gives the looper, not the system's black; its
// colour comes back after.
TEST_F(ZoneRepeteeFenetre, AStaticTextInASelectedRowTakesTheSelectionTextColour) {
    CChampZoneRepeteeObj* p = ZR();
    ASSERT_NE(p, nullptr);
    Lie(*p);
    p->xnTableAjoute_55(L"Dupont\t1\tClients", 0x80);
    p->xnTableAjoute_55(L"Durand\t0\tFournisseurs", 0x80);
    auto* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyleListe());
    ASSERT_NE(pclStyle, nullptr);
    pclStyle->clGetLibelleLigneSelect().SetCouleur(CCouleur(0x00FFFFFFu));
    p->ListeSelectNL(0);
    ASSERT_TRUE(p->bIsSelectedForPaint(0));
    CChamp* pclLibelle = p->rclGetModele().pclGetChamp(3);
    ASSERT_NE(pclLibelle, nullptr);
    CLibelle& clCaption = pclLibelle->pclGetStyle()->clGetCadreLibelle().clGetLibelle();
    const uint32_t nSysteme = CCouleur::SysTexte.nGetValeur();
    clCaption.SetCouleur(CCouleur(nSysteme));
    clCaption.SetCouleurFond(CCouleur(0xFFFFFFFFu));
    struct Cas {
        long nLigne;
        uint32_t nAttendue;
    };
    for (const Cas& c : {Cas{0, 0x00FFFFFFu}, Cas{1, p->_clGetCoulTexteDessin(1)}}) {
        SCOPED_TRACE(c.nLigne);
        // As the row painter does for each row it draws.
        p->SetCouleurTexteEnCours(p->_clGetCoulTexteDessin(c.nLigne));
        pclLibelle->SetInDessinZR(1);
        uint32_t nSauve = 0;
        pclLibelle->SetCouleurTempDessinTexte(clCaption, &nSauve);
        EXPECT_EQ(clCaption.clGetCouleur().nGetValeur(), c.nAttendue);
        pclLibelle->RestaureCouleurTempDessinTexte(clCaption, nSauve);
        pclLibelle->SetInDessinZR(0);
        EXPECT_EQ(clCaption.clGetCouleur().nGetValeur(), nSysteme);
    }
}

// Level 0 groups on the title, level 1 on the name. The level-0 header
// opens a row's block at its top, the level-0 footer closes it at its
// bottom, below the level-1 footer; heights in screen units.
TEST_F(ZoneRepeteeFenetre, BreaksInALooperHeaderAtTheTopFooterAtTheBottom) {
    CChampZoneRepeteeObj* p = ZR();
    ASSERT_NE(p, nullptr);
    Lie(*p);
    p->xnTableAjoute_55(L"a\t1\tG1", 0x80);
    p->xnTableAjoute_55(L"b\t0\tG1", 0x80);
    p->xnTableAjoute_55(L"c\t1\tG2", 0x80);
    const int h0 = p->nConvertKVVersAPI(20), b0 = p->nConvertKVVersAPI(30);
    const int h1 = p->nConvertKVVersAPI(16), b1 = p->nConvertKVVersAPI(26);
    ASSERT_GT(h0, 0);
    CRuptureZR& clHaut0 = p->pclGetRupture(0)->clGetHaut();
    CRuptureZR& clHaut1 = p->pclGetRupture(1)->clGetHaut();
    CRuptureZR& clBas0 = p->pclGetRupture(0)->clGetBas();
    CRuptureZR& clBas1 = p->pclGetRupture(1)->clGetBas();
    const int nLigne = 50;  // a row's own height, as passed by the layout
    tagPOINT pt{-1, -1};
    // Row 0 opens both groups: the level-0 header at the block's top, the
    // level-1 header under it.
    EXPECT_EQ(p->nGetSigmaHauteurHautDeRuptureVisibleAt(0, -1, 0), h0 + h1);
    p->_GetPosRuptureSelonHauteurLigne(0, &clHaut0, &pt, nLigne);
    EXPECT_EQ(pt.y, 0);
    p->_GetPosRuptureSelonHauteurLigne(0, &clHaut1, &pt, nLigne);
    EXPECT_EQ(pt.y, h0);
    // Row 1 stays in G1: only the level-1 header; row 0 closes only level 1.
    EXPECT_EQ(p->nGetSigmaHauteurHautDeRuptureVisibleAt(1, -1, 0), h1);
    EXPECT_EQ(p->nGetSigmaHauteurBasDeRuptureVisibleAt(0, -1), b1);
    p->_GetPosRuptureSelonHauteurLigne(1, &clHaut1, &pt, nLigne);
    EXPECT_EQ(pt.y, 0);
    // The last row closes both: the level-1 footer right under the row,
    // the level-0 footer last, its bottom the block's bottom.
    const int nHautDernier = p->nGetSigmaHauteurHautDeRuptureVisibleAt(2, -1, 0);
    EXPECT_EQ(nHautDernier, h0 + h1);
    EXPECT_EQ(p->nGetSigmaHauteurBasDeRuptureVisibleAt(2, -1), b0 + b1);
    const int nSousLaLigne = nHautDernier + nLigne;
    p->_GetPosRuptureSelonHauteurLigne(2, &clBas1, &pt, nSousLaLigne);
    EXPECT_EQ(pt.y, nSousLaLigne);
    p->_GetPosRuptureSelonHauteurLigne(2, &clBas0, &pt, nSousLaLigne);
    EXPECT_EQ(pt.y, nSousLaLigne + b1);
    EXPECT_EQ(pt.y + b0, nHautDernier + nLigne + p->_nHauteurRuptureSurLigne(2, 1));
}

// A looper record out of its version range, or shorter than it announces:
// read from a container stream without tolerance, the looper's error comes
// out and no control is left; with tolerance (the window loader's first
// reading) the looper is dropped, and so a window holding it is built
// without it.
TEST_F(ZoneRepeteeFenetre, BadLooperRecord) {
    const struct {
        const char* pszConteneur;
        const wchar_t* pszFenetre;
        unsigned nErreur;
    } tabCas[] = {
        {"zr_version1000", L"FEN_ZR_Version1000", 10014},
        {"zr_version1101", L"FEN_ZR_Version1101", 10084},
        {"zr_court", L"FEN_ZR_Court", 10011},
    };
    for (const auto& c : tabCas) {
        SCOPED_TRACE(c.pszConteneur);
        std::ifstream fd(std::string(KV_LOOPERS_PATH) + "/" + c.pszConteneur + ".kvct", std::ios::binary);
        ASSERT_TRUE(fd.good());
        const std::vector<uint8_t> v{std::istreambuf_iterator<char>(fd), {}};
        for (int bTolerant : {0, 1}) {
            CFenPrincipale* pclConteneur = new CFenPrincipale();
            CKVBuffer b;
            b.SetAll(v.data(), v.size());
            b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            unsigned nErreur = 0;
            try {
                pclConteneur->xDeserialiseConteneur(b, bTolerant, COptionsDeserializeConteneur{});
            } catch (const CXError& e) {
                nErreur = e.nGetUserErrorCode();
            }
            EXPECT_EQ(nErreur, bTolerant ? 0u : c.nErreur);
            EXPECT_EQ(pclConteneur->nGetNbChamp(), 0);
            EXPECT_LE(b.nGetOffset(), b.nGetSize());
            pclConteneur->nRelease();
        }
        unsigned nErreur = 0;
        CFenPrincipale* pcl = Charge(c.pszFenetre, &nErreur);
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(nErreur, 0u);
        EXPECT_EQ(pcl->pclGetChampFromName(L"ZR_Essai"), nullptr);
        pcl->nRelease();
    }
}

// The window tells the looper hosting a changed row control (the hook the
// looper installs for the window): a change by program and a change by the
// user of the template's check box both reach the focus row's attribute;
// the other row keeps its value.
TEST_F(ZoneRepeteeFenetre, AChangedRowControlReachesTheFocusRow) {
    for (int nOptions : {0, 1}) {
        SCOPED_TRACE(nOptions);
        CChampZoneRepeteeObj* p = ZR();
        ASSERT_NE(p, nullptr);
        Lie(*p);
        p->xnTableAjoute_55(L"Dupont\t0\tClients", 0x80);
        p->xnTableAjoute_55(L"Durand\t0\tFournisseurs", 0x80);
        p->DonneFocusElement(1, 0);
        ASSERT_EQ(p->nGetLigneFocus(), 1);
        CChamp* pclCase = p->rclGetModele().pclGetChamp(1);
        CAny clUn;
        SetCAnyTexte(&clUn, L"1");
        pclCase->xSetPropriete(1, clUn);
        m_pclFen->onModifChampFen(pclCase, nOptions);
        // (attribute, row): the check box of row 1, the name of row 1, the
        // check box of row 0.
        EXPECT_EQ(Texte(*p->vpclGetCellValueConst(1, 1)), L"1");
        EXPECT_EQ(Texte(*p->vpclGetCellValueConst(0, 1)), L"Durand");
        EXPECT_EQ(Texte(*p->vpclGetCellValueConst(1, 0)), L"0");
        m_pclFen->nRelease();
        m_pclFen = nullptr;
    }
}

// The table style's questions to its control, answered by the table the
// module installs for the styles: a table tells its traversal position (-1,
// none runs) and its current style; a looper and an edit are no tables.
TEST_F(ZoneRepeteeFenetre, TheTableStyleAsksItsControl) {
    const CStyleTable::STCrochetsTable* pst = CStyleTable::s_pstGetCrochetsTable();
    ASSERT_NE(pst, nullptr);
    CChampZoneRepeteeObj* p = ZR();
    ASSERT_NE(p, nullptr);
    int64_t nPosition = 7;
    uint64_t nMot = 7;
    EXPECT_FALSE(pst->pfnEtatParcourtExterne(p, &nPosition, &nMot));
    EXPECT_FALSE(pst->pfnEtatParcourtExterne(p->rclGetModele().pclGetChamp(0), &nPosition, &nMot));
    CChamp* pclTable = pclCreeChamp(9);
    ASSERT_NE(pclTable, nullptr);
    EXPECT_TRUE(pst->pfnEtatParcourtExterne(pclTable, &nPosition, &nMot));
    EXPECT_EQ(nPosition, -1);
    EXPECT_EQ(nMot, 0u);
    EXPECT_NE(pst->pfnStyleCourant(pclTable), nullptr);
    EXPECT_EQ(static_cast<CStyle*>(pst->pfnStyleCourant(pclTable)), pclTable->pclGetStyle());
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclTable))->nRelease();
}

// What the window's focus rules ask of combo boxes, scroll bars and images
// is answered by those controls (installed by their areas): a vertical bar
// takes the page keys, a horizontal one does not; a closed combo box is not
// open; an image without automatic scroll bars takes no page key; a control
// of another kind answers no to each.
TEST_F(ZoneRepeteeFenetre, TheFocusRulesHearCombosScrollBarsAndImages) {
    const CFenPrincipale::STReponsesChampsFocus& st = CFenPrincipale::s_ReponsesChampsFocus();
    ASSERT_NE(st.pfnAscenseurVertical, nullptr);
    ASSERT_NE(st.pfnComboOuverte, nullptr);
    ASSERT_NE(st.pfnImageAscenseurAuto, nullptr);
    CChampZoneRepeteeObj* p = ZR();
    ASSERT_NE(p, nullptr);
    CChamp* pclSaisie = p->rclGetModele().pclGetChamp(0);
    CChamp* pclImage = p->rclGetModele().pclGetChamp(2);
    auto* pclVertical = new CAscenseur(1);
    auto* pclHorizontal = new CAscenseur(0);
    CChamp* pclCombo = pclCreeChamp(14);
    ASSERT_NE(pclCombo, nullptr);
    EXPECT_TRUE(st.pfnAscenseurVertical(pclVertical));
    EXPECT_FALSE(st.pfnAscenseurVertical(pclHorizontal));
    EXPECT_FALSE(st.pfnAscenseurVertical(pclSaisie));
    EXPECT_FALSE(st.pfnComboOuverte(pclCombo));
    EXPECT_FALSE(st.pfnComboOuverte(pclSaisie));
    EXPECT_FALSE(st.pfnImageAscenseurAuto(pclImage));
    EXPECT_FALSE(st.pfnImageAscenseurAuto(pclSaisie));
    for (CChamp* pcl : {static_cast<CChamp*>(pclVertical), static_cast<CChamp*>(pclHorizontal), pclCombo})
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
}

// A frame loads its pictures by name through the window or control it
// belongs to (the hook the window part installs): a picture file is loaded
// with its size, a missing one gives none.
TEST_F(ZoneRepeteeFenetre, FramesLoadTheirPicturesThroughTheirControl) {
    const CCadre::STCrochetsUtilisateur* pst = CCadre::s_pstGetCrochetsUtilisateur();
    ASSERT_NE(pst, nullptr);
    ASSERT_NE(pst->pfnChargeImagePNT, nullptr);
    CChampZoneRepeteeObj* p = ZR();
    ASSERT_NE(p, nullptr);
    const std::string sChemin = ::testing::TempDir() + "cadre-essai.png";
    QImage img(12, 7, QImage::Format_RGB32);
    img.fill(QColor(0, 200, 0));
    ASSERT_TRUE(img.save(QString::fromStdString(sChemin), "PNG"));
    const std::wstring wChemin(sChemin.begin(), sChemin.end());
    CChamp* pclSaisie = p->rclGetModele().pclGetChamp(0);
    IImagePNT* pi = nullptr;
    ASSERT_TRUE(pst->pfnChargeImagePNT(pclSaisie, wChemin.c_str(), &pi, tagSIZE{0, 0}, 0, -1));
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetLargeurImage(), 12);
    EXPECT_EQ(pi->nGetHauteurImage(), 7);
    pi->Release();
    pi = nullptr;
    EXPECT_FALSE(pst->pfnChargeImagePNT(pclSaisie, (wChemin + L".absente").c_str(), &pi, tagSIZE{0, 0}, 0, -1));
    EXPECT_EQ(pi, nullptr);
    std::remove(sChemin.c_str());
}

}  // namespace essai_zr_fenetre
