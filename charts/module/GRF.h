// The charts module's object CGRF (proxy 60): the object through which the
// virtual machine calls every chart language function. It owns the registry
// of the charts that applications create by name and the registry of the
// fonts they create by number, and applies the rules every chart function
// follows: how it finds its chart, what it answers when there is none, and
// how a chart's pending error reaches the application (FormesGRF.h).
#pragma once
#include <cstdint>

#include "base/component/KLL.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/MapObject.h"
#include "charts/module/FormesGRF.h"
#include "charts/module/DonneesGRF.h"

class CDescPolice;
class CDureeBase;
class IImageKL;
class IObjetAPCodeGenerique;
class CGRFInterfaceExec;
class IGraphe;

// A value of the language holding an integer or a boolean.
CAny GRF_clEntier(int n);
CAny GRF_clBooleen(bool b);

class CGRF : public CKLLibrary {
public:
    CGRF();
    // Deletes every chart, then every font description.
    ~CGRF() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 6; }
    // ---- The module data and the run-time chart factory ----
    // Completes the module data with the shop and the module handle.
    int bFinInit() override;
    void TermCompo() override {}
    CGrfData& clGetGrfData() { return m_clGrfData; }
    // The run-time factory (the module object holds one reference on it).
    CGRFInterfaceExec* pclGetFabrique() const { return m_pclFabrique; }

    // ---- Chart registry (names compared without case) ----
    Graphe* pclGetGraphe(const wchar_t* pszNom) const;
    // Registers the chart under the name, replacing the pointer of an entry
    // that exists (the chart it pointed at is not deleted).
    void AddGraphe(const wchar_t* pszNom, Graphe* pclGraphe);
    // Drops the chart's control link, deletes the chart and removes the
    // name; false when no chart has the name. The name may be the chart's own.
    bool bDeleteGraphe(const wchar_t* pszNom);
    int nGetNbGraphe() const { return m_mapGraphes.nGetNbElement(); }
    // The registry's bucket of a name (0 to 16).
    uint32_t nGetSeauGraphe(const wchar_t* pszNom) const { return m_mapGraphes.nGetSeau(pszNom); }

    // ---- Font registry ----
    CDescPolice* pclGetPolice(int n) const;
    // Registers the description under n (holding one reference), in place of
    // the description of an entry that exists, which is released.
    void AddPolice(int n, CDescPolice* pclPolice);
    // Deletes font n; false when there was none.
    bool bDeletePolice(int n);
    int nGetNbPolice() const { return m_mapPolices.nGetNbElement(); }

    // ---- Language functions ----
    // Creates the chart of that name, or recycles it: a chart linked to a
    // chart control is emptied and changes kind in place; an unlinked one
    // is replaced by a new object (pointers to it become invalid).
    void grCree(const wchar_t* pszNom, int eType, int bPersistance = 1);
    // 1 when the chart exists; never raises.
    int grExiste(const wchar_t* pszNom);
    int grExiste(IGraphe* piGraphe);
    // By name: a chart owned by its control is only emptied; any other is
    // deleted. Through a control: only the owned chart is emptied (its
    // origins reset, its pending error dropped); the others stay.
    void grSupprimeTout(const wchar_t* pszNom);
    void grSupprimeTout(IGraphe* piGraphe);
    // Replaces font n: face name, style flags, size |nTaille|, colour.
    void grCreePolice(int n, int nTaille, int nStyle, const wchar_t* pszNom, int nCouleur = 0);

    // ---- Data, series and categories (workers in charts/binding/FonctionsDonnees.cpp) ----
    // Values: a series below 1 raises 60003 at once; a refusal of the series
    // set is the chart's pending 60004.
    GRF_FORMES(void, grAjouteDonnee, PROTOCOLE, , )
    GRF_FORMES(double, grRecupereDonnee, PROTOCOLE, 0.0, 0.0)
    GRF_FORMES(void, grIncrementeDonnee, PROTOCOLE, , )
    GRF_FORMES(void, grAjouteDonneeTemporelle, ATTENTE, , )
    GRF_FORMES(void, grSupprimeSerie, PROTOCOLE, , )
    // Sources: raise their errors themselves; 1 when the source was bound.
    GRF_FORMES(int, grSerieSource, LEVE, 0, 0)
    GRF_FORMES(int, grSourceEtiquetteCategorie, LEVE, 0, 0)
    // Read: the automatic refresh of a series; write: the protocol only
    // when the series set refuses.
    GRF_FORMES_SI(int, grSerieMAJAutomatique, AUCUN, 0, 0, sizeof...(A) == 1)
    GRF_FORMES_SI(void, grSerieMAJAutomatique, AUCUN, , , sizeof...(A) == 2)
    GRF_FORMES_SI(int, grMAJAutomatiqueEtiquetteCategor, AUCUN, 0, 0, sizeof...(A) == 0)
    GRF_FORMES_SI(void, grMAJAutomatiqueEtiquetteCategor, AUCUN, , , sizeof...(A) == 1)
    GRF_FORMES(void, grEtiquetteSerie, PROTOCOLE, , )
    GRF_FORMES_SI(void, grEtiquetteCategorie, PROTOCOLE, , , sizeof...(A) == 2)
    GRF_FORMES_SI(CAny, grEtiquetteCategorie, PROTOCOLE, CAny(), CAny(), sizeof...(A) == 1)
    GRF_FORMES(void, grCouleurSerie, PROTOCOLE, , )
    GRF_FORMES(void, grCouleurCategorie, PROTOCOLE, , )
    GRF_FORMES(void, grCouleurPoint, ATTENTE, , )
    GRF_FORMES(void, grOpaciteSerie, AUCUN, , )
    GRF_FORMES(void, grTypeSerie, ATTENTE, , )
    GRF_FORMES(void, grSerieAxeSecondaire, PROTOCOLE, , )
    GRF_FORMES(void, grTypePointSerie, ATTENTE, , )
    GRF_FORMES(void, grTypePoint, ATTENTE, , )
    GRF_FORMES(void, grTypeTraitSerie, AUCUN, , )
    GRF_FORMES(void, grTaillePoint, AUCUN, , )
    GRF_FORMES_SI(int, grEpaisseurTrait, AUCUN, 0, 0, sizeof...(A) == 1)
    GRF_FORMES_SI(void, grEpaisseurTrait, LEVE, , , sizeof...(A) == 2)
    GRF_FORMES(void, grLissage, PROTOCOLE, , )
    // By point (series, category, text): pending 60004; an option: the
    // tooltip mode or a format, read or written, then the protocol.
    GRF_FORMES_SI(void, grBulle, ATTENTE, , , sizeof...(A) == 3)
    GRF_FORMES_SI(void, grBulle, PROTOCOLE, , , sizeof...(A) == 2)
    GRF_FORMES_SI(CAny, grBulle, PROTOCOLE, CAny(), CAny(), sizeof...(A) == 1)

    void _grAjouteDonnee(Graphe& clGraphe, int nSerie, double dValeur);
    void _grAjouteDonnee(Graphe& clGraphe, int nSerie, int nCategorie, double dValeur);
    double _grRecupereDonnee(Graphe& clGraphe, int nSerie, int nCategorie);
    void _grIncrementeDonnee(Graphe& clGraphe, int nSerie, int nCategorie, double dValeur);
    void _grAjouteDonneeTemporelle(Graphe& clGraphe, int nSerie, CAny* pclDate, double dValeur);
    void _grSupprimeSerie(Graphe& clGraphe);
    void _grSupprimeSerie(Graphe& clGraphe, int nSerie);
    void _grSupprimeSerie(Graphe& clGraphe, int nSerie, int nMode);
    int _grSerieSource(Graphe& clGraphe, int nSerie, int eGenre);
    int _grSourceEtiquetteCategorie(Graphe& clGraphe, int eGenre);
    int _grSerieMAJAutomatique(Graphe& clGraphe, int nSerie);
    void _grSerieMAJAutomatique(Graphe& clGraphe, int nSerie, int bActif);
    int _grMAJAutomatiqueEtiquetteCategor(Graphe& clGraphe);
    void _grMAJAutomatiqueEtiquetteCategor(Graphe& clGraphe, int bActif);
    void _grEtiquetteSerie(Graphe& clGraphe, int nSerie, const wchar_t* pszLabel);
    void _grEtiquetteCategorie(Graphe& clGraphe, int nCategorie, CAny* pclValeur);
    CAny _grEtiquetteCategorie(Graphe& clGraphe, int nCategorie);
    void _grCouleurSerie(Graphe& clGraphe, int nSerie, int nCouleur);
    void _grCouleurCategorie(Graphe& clGraphe, int nCategorie, int nCouleur);
    void _grCouleurPoint(Graphe& clGraphe, int nSerie, int nCategorie, int nFond, int nBordure);
    void _grOpaciteSerie(Graphe& clGraphe, int nSerie, int nPourcent);
    void _grTypeSerie(Graphe& clGraphe, int nSerie, int eTypeSerie, CAny* pclParametre);
    void _grSerieAxeSecondaire(Graphe& clGraphe, int nSerie, int bActif);
    void _grTypePointSerie(Graphe& clGraphe, int nSerie, int eTypePoint);
    void _grTypePoint(Graphe& clGraphe, int nCategorie, int eTypePoint);
    void _grTypePoint(Graphe& clGraphe, int nSerie, int nCategorie, int eTypePoint);
    void _grTypeTraitSerie(Graphe& clGraphe, int nSerie, int eStyle);
    void _grTaillePoint(Graphe& clGraphe, int nSerie, int nCategorie, int nTaille);
    int _grEpaisseurTrait(Graphe& clGraphe, int nSerie);
    void _grEpaisseurTrait(Graphe& clGraphe, int nSerie, int nEpaisseur);
    void _grLissage(Graphe& clGraphe, int bActif);
    void _grLissage(Graphe& clGraphe, int nSerie, int bActif);
    void _grBulle(Graphe& clGraphe, int nSerie, int nCategorie, const wchar_t* pszBulle);
    void _grBulle(Graphe& clGraphe, int eOption, CAny* pclValeur);
    CAny _grBulle(Graphe& clGraphe, int eOption);
    // The shared work of the two source functions: kind, then the texts that
    // follow the nFixes arguments of the call.
    int __grSerieSource(Graphe& clGraphe, int nSerie, int eGenre, int nFixes);

    // ---- Kind, title, destinations, drawing and saving (workers in charts/binding/FonctionsDessin.cpp) ----
    // Read: the kind of the last drawing (the kind at creation before it).
    GRF_FORMES_SI(int, grType, AUCUN, 0, 2, sizeof...(A) == 0)
    GRF_FORMES_SI(void, grType, PROTOCOLE, , , sizeof...(A) == 1)
    GRF_FORMES(void, grTitre, PROTOCOLE, , )
    GRF_FORMES(void, grLegende, PROTOCOLE, , )
    // Destinations: 60028 on a chart its control owns, 60001 for an object
    // that is no drawing support; then the protocol.
    GRF_FORMES(void, grDestinationChamp, LEVE, , )
    GRF_FORMES(void, grDestinationImage, LEVE, , )
    GRF_FORMES(void, grDestinationBMP, LEVE, , )
    // The chart is looked up again after its support redrew (event code may
    // have deleted or replaced it).
    GRF_FORMES(void, grDessine, PROTOCOLE, , )
    GRF_FORMES(void, grEffaceDessin, PROTOCOLE, , )
    GRF_FORMES(int, grSauveBMP, LEVE, 0, 0)
    // A new Image value (its reference for the caller), or none.
    GRF_FORMES(void*, grSauveImage, ATTENTE, nullptr, nullptr)
    GRF_FORMES(int, grSuperposeGraphe, LEVE, 0, 0)
    // The parameter document as text, and a document applied: their failures
    // (no XML manager, a text that is no document) are the module error the
    // chart's XML reader or writer filled, raised as it stands.
    GRF_FORMES(CXYString<char>, grSauveParametres, LEVE, CXYString<char>(), CXYString<char>())
    GRF_FORMES(int, grRestaureParametres, LEVE, 0, 0)

    int _grType(Graphe& clGraphe);
    void _grType(Graphe& clGraphe, int eType);
    // A null text keeps the title; a position of -1 keeps the position.
    void _grTitre(Graphe& clGraphe, const wchar_t* pszTitre, int ePosition);
    void _grTitre(Graphe& clGraphe, int ePosition);
    void _grLegende(Graphe& clGraphe, int ePosition);
    void _grDestinationChamp(Graphe& clGraphe, IObjetAPCodeGenerique* piObjet);
    void _grDestinationImage(Graphe& clGraphe, IImageKL* piImage);
    void _grDestinationBMP(Graphe& clGraphe, const wchar_t* pszFichier);
    void _grDessine(Graphe& clGraphe);
    void _grEffaceDessin(Graphe& clGraphe);
    int _grSauveBMP(Graphe& clGraphe, const wchar_t* pszFichier);
    void* _grSauveImage(Graphe& clGraphe, int nLargeur, int nHauteur);
    int _grSuperposeGraphe(Graphe& clGraphe, const wchar_t* pszFils);
    CXYString<char> _grSauveParametres(Graphe& clGraphe);
    int _grRestaureParametres(Graphe& clGraphe, const char* pszTexte);
    // A file destination (1: a bitmap file).
    void __grDestinationFichier(Graphe& clGraphe, const wchar_t* pszFichier, int eDestination);
    // 60028 raised when the chart's control owns it and it is not attached
    // to a control: no destination may be given to it.
    bool __bRefuseLienFort(Graphe& clGraphe);

    // ---- Fonts, colours, labels, grid, axes and 3D view (workers in charts/binding/FonctionsApparence.cpp) ----
    // A font number no grCreePolice made raises 60007 and changes nothing.
    GRF_FORMES(void, grPoliceTitre, LEVE, , )
    GRF_FORMES(void, grPoliceTitreAxe, LEVE, , )
    GRF_FORMES(void, grPoliceLegende, LEVE, , )
    // The label font is also the value font, except on a bubble chart.
    GRF_FORMES(void, grPoliceEtiquette, LEVE, , )
    // The element's colour of the last drawing; an element above 7 raises
    // 60030 and answers -1.
    GRF_FORMES(int, grCouleur, PROTOCOLE, -1, -1)
    GRF_FORMES(void, grLibelle, PROTOCOLE, , )
    GRF_FORMES(void, grMasque, PROTOCOLE, , )
    GRF_FORMES(void, grQuadrillage, PROTOCOLE, , )
    GRF_FORMES(void, grGraduation, PROTOCOLE, , )
    GRF_FORMES(void, grTitreAxe, PROTOCOLE, , )
    GRF_FORMES(void, grOrientation, PROTOCOLE, , )
    GRF_FORMES(void, grAxePosition, AUCUN, , )
    GRF_FORMES(void, grAxeVisible, PROTOCOLE, , )
    GRF_FORMES(void, grRelief, PROTOCOLE, , )
    GRF_FORMES(void, grDegrade, PROTOCOLE, , )
    GRF_FORMES(void, grHistoEspacement, PROTOCOLE, , )
    GRF_FORMES(void, grHistoAgregation, AUCUN, , )
    // Write: the requested angle; read: the angle of the last drawing.
    GRF_FORMES_SI(void, grRotation, AUCUN, , , sizeof...(A) == 2)
    GRF_FORMES_SI(double, grRotation, AUCUN, 0.0, 0.0, sizeof...(A) == 1)
    GRF_FORMES(void, grNiveauTemporelMasque, AUCUN, , )
    GRF_FORMES(void, grNiveauTemporelMax, AUCUN, , )
    GRF_FORMES(void, grTempsReelIntervalle, AUCUN, , )

    void _grPoliceTitre(Graphe& clGraphe, int nPolice);
    void _grPoliceTitre(Graphe& clGraphe, const CDescPolice* pclPolice);
    void _grPoliceTitreAxe(Graphe& clGraphe, int nPolice);
    void _grPoliceTitreAxe(Graphe& clGraphe, const CDescPolice* pclPolice);
    void _grPoliceLegende(Graphe& clGraphe, int nPolice);
    void _grPoliceLegende(Graphe& clGraphe, const CDescPolice* pclPolice);
    void _grPoliceEtiquette(Graphe& clGraphe, int nPolice);
    void _grPoliceEtiquette(Graphe& clGraphe, const CDescPolice* pclPolice);
    int _grCouleur(Graphe& clGraphe, int eElement, int nCouleur);
    void _grLibelle(Graphe& clGraphe, int eComplement, int nValeur);
    void _grMasque(Graphe& clGraphe, int eTypeMasque, const wchar_t* pszMasque);
    void _grQuadrillage(Graphe& clGraphe, int bActif, int eQuadrillage);
    void _grGraduation(Graphe& clGraphe, double dPas, int eAxe);
    void _grTitreAxe(Graphe& clGraphe, const wchar_t* pszTitre, int eAxe);
    void _grOrientation(Graphe& clGraphe, int eAxe, int eHorizontal, int eVertical);
    void _grAxePosition(Graphe& clGraphe, int eAxe, int nPosition);
    void _grAxeVisible(Graphe& clGraphe, int eAxe, int bVisible);
    void _grRelief(Graphe& clGraphe, int nProfondeur);
    void _grDegrade(Graphe& clGraphe, int bActif);
    void _grHistoEspacement(Graphe& clGraphe, int nEspacement);
    void _grHistoAgregation(Graphe& clGraphe, int eAgregation);
    void _grRotation(Graphe& clGraphe, int eAngle, double dAngle);
    double _grRotation(Graphe& clGraphe, int eAngle);
    void _grNiveauTemporelMasque(Graphe& clGraphe, int eNiveau, const wchar_t* pszMasque);
    void _grNiveauTemporelMax(Graphe& clGraphe, int nPremier, int nSecond);
    void _grTempsReelIntervalle(Graphe& clGraphe, const CDureeBase* pclDuree);
    // Applies the description to text kind ePolice (and the label font to the
    // value font but on a bubble chart); the colour stored last.
    unsigned int __grPolice(Graphe& clGraphe, const CDescPolice& clPolice, int ePolice);
    // The description registered under nPolice, or 60007 raised and null.
    const CDescPolice* __pclPoliceOuErreur(int nPolice);

    // ---- Origin, zoom and point information (workers in charts/binding/FonctionsOrigine.cpp) ----
    // A start or end that gives no real sets nothing; grOrigine then resets
    // the zoom bounds, grZoom saves them first and tells the chart's listener.
    GRF_FORMES(void, grOrigine, PROTOCOLE, , )
    GRF_FORMES(void, grZoom, PROTOCOLE, , )
    // Their failures come back in the module's error object, never raised
    // here; the result is an integer 0 to start with.
    GRF_FORMES(CAny, grInfoXY, AUCUN, GRF_clBooleen(false), CAny())
    GRF_FORMES(double, grInfoX, AUCUN, -1.0, 0.0)
    GRF_FORMES(CAny, grInfoPoint, AUCUN, GRF_clEntier(0), GRF_clEntier(0))

    void _grOrigine(Graphe& clGraphe, CAny* pclDebut);
    void _grOrigine(Graphe& clGraphe, CAny* pclDebut, CAny* pclFin, int eAxe);
    void _grZoom(Graphe& clGraphe, CAny* pclDebut);
    void _grZoom(Graphe& clGraphe, CAny* pclDebut, CAny* pclFin, int eAxe);
    CAny _grInfoXY(Graphe& clGraphe, int eInfo, int x, int y);
    CAny _grInfoXY(Graphe& clGraphe, int eInfo);
    double _grInfoX(Graphe& clGraphe, int x);
    CAny _grInfoPoint(Graphe& clGraphe, int eInfo, int nSerie, int nCategorie);
    // The origin's shared work: one value, or two on an axis.
    void __grOrigine(Graphe& clGraphe, CAny* pclDebut);
    // False when the bounds were left alone; pdDebut and pdFin receive the
    // positions of the start and end (0 for a time that has no position).
    bool __bGrOrigine(Graphe& clGraphe, CAny* pclDebut, CAny* pclFin, int eAxe, double* pdDebut, double* pdFin);
    // ---- Scatter and stock (workers in charts/binding/FonctionsNuageBourse.cpp) ----
    // Series 0 raises 60003 at once; refusals of the series set are the
    // chart's pending 60004; a new scatter series whose colour is refused
    // raises 60004 at once.
    GRF_FORMES(void, grNuageAjouteDonneeXY, PROTOCOLE, , )
    GRF_FORMES(double, grNuageRecupereDonneeXY, PROTOCOLE, 0.0, 0.0)
    GRF_FORMES(void, grNuageCouleurSerie, PROTOCOLE, , )
    GRF_FORMES(void, grNuageEtiquetteSerie, PROTOCOLE, , )
    GRF_FORMES(void, grNuageReliePoint, PROTOCOLE, , )
    GRF_FORMES(void, grNuageTaillePoint, PROTOCOLE, , )
    GRF_FORMES(void, grBourseAjouteDonnee, PROTOCOLE, , )
    GRF_FORMES(double, grBourseRecupereDonnee, PROTOCOLE, 0.0, 0.0)

    void _grNuageAjouteDonneeXY(Graphe& clGraphe, int nSerie, double dX, double dY);
    void _grNuageAjouteDonneeXY(Graphe& clGraphe, int nSerie, int nIndice, double dX, double dY);
    // Coordinate 2: X; any other: Y. 0 when absent.
    double _grNuageRecupereDonneeXY(Graphe& clGraphe, int nSerie, int nIndice, int eCoordonnee);
    void _grNuageCouleurSerie(Graphe& clGraphe, int nSerie, int nCouleur);
    void _grNuageEtiquetteSerie(Graphe& clGraphe, int nSerie, const wchar_t* pszLabel);
    void _grNuageReliePoint(Graphe& clGraphe, int bRelie);
    void _grNuageReliePoint(Graphe& clGraphe, int nSerie, int bRelie);
    void _grNuageTaillePoint(Graphe& clGraphe, int nTaille);
    void _grBourseAjouteDonnee(Graphe& clGraphe, int nSerie, double d1, double d2, double d3, double d4);
    void _grBourseAjouteDonnee(Graphe& clGraphe, int nSerie, int nCategorie, double d1, double d2, double d3, double d4);
    // Which 2, 3, 4: the first, second, third value; any other the fourth.
    double _grBourseRecupereDonnee(Graphe& clGraphe, int nSerie, int nCategorie, int eValeur);

    // ---- Pie and donut (workers in charts/binding/FonctionsSecteur.cpp) ----
    GRF_FORMES(void, grSecteurAngleDepart, PROTOCOLE, , )
    GRF_FORMES(void, grSecteurPartExcentree, PROTOCOLE, , )
    GRF_FORMES(void, grDonutPourcentageTrou, PROTOCOLE, , )

    // Degrees, cut to 16 bits (signed).
    void _grSecteurAngleDepart(Graphe& clGraphe, int nDegres);
    // The default explosion of every slice.
    void _grSecteurPartExcentree(Graphe& clGraphe, int nExcentrage);
    void _grSecteurPartExcentree(Graphe& clGraphe, int nPortion, int nExcentrage);
    // A label the pie does not have creates that category (value 0 in series 1).
    void _grSecteurPartExcentree(Graphe& clGraphe, const wchar_t* pszCategorie, int nExcentrage);
    void _grDonutPourcentageTrou(Graphe& clGraphe, int nPourcentage);

    // ---- Waterfall, multi-level pie, comparative (workers in charts/binding/FonctionsWaterfallSMN.cpp) ----
    GRF_FORMES(void, grWaterfallTypeCategorie, PROTOCOLE, , )
    GRF_FORMES(void, grWaterfallCouleur, PROTOCOLE, , )
    GRF_FORMES(void, grSMNAjouteDonnee, AUCUN, , )
    GRF_FORMES(void, grSMNCouleurPortion, AUCUN, , )
    GRF_FORMES(double, grSMNRecupereDonnee, AUCUN, 0.0, 0.0)
    GRF_FORMES(CXYString<wchar_t>, grSMNPortionRacine, AUCUN, CXYString<wchar_t>(), CXYString<wchar_t>())
    GRF_FORMES(void, grComparatifPositionSerie, PROTOCOLE, , )

    void _grWaterfallTypeCategorie(Graphe& clGraphe, int nCategorie, int eTypeCategorie);
    void _grWaterfallCouleur(Graphe& clGraphe, int eTypeCategorie, int nCouleur);
    // A negative value raises run-time warning 60104 and is stored as given.
    void _grSMNAjouteDonnee(Graphe& clGraphe, const wchar_t* pszChemin, double dValeur);
    void _grSMNCouleurPortion(Graphe& clGraphe, const wchar_t* pszChemin, int nCouleur);
    double _grSMNRecupereDonnee(Graphe& clGraphe, const wchar_t* pszChemin);
    // The root drawn now; a path (null: none) becomes the requested root, an
    // empty one clears it.
    CXYString<wchar_t> _grSMNPortionRacine(Graphe& clGraphe, const wchar_t* pszChemin);
    // Position 2 puts the series on the second side.
    void _grComparatifPositionSerie(Graphe& clGraphe, int nSerie, int ePosition);

    // ---- 3D scatter (workers in charts/binding/FonctionsNuage3D.cpp) ----
    // Refused values: pending 60004, raised (and reset) before the point
    // settings; a new series' colour refused: 60004 at once.
    GRF_FORMES(void, grNuage3DAjouteDonnee, ATTENTE, , )
    GRF_FORMES(void, grNuage3DCouleurAltitude, AUCUN, , )
    GRF_FORMES(void, grNuage3DSupprimeCouleurAltitude, AUCUN, , )
    GRF_FORMES(void, grNuage3DReliePoint, AUCUN, , )
    GRF_FORMES(void, grNuage3DProjection, AUCUN, , )

    // A point colour 0xFBADC0DE and a point type -2 leave the point as it is.
    void _grNuage3DAjouteDonnee(Graphe& clGraphe, int nSerie, double dX, double dY, double dZ, int nCouleurPoint,
                                int eTypePoint);
    void _grNuage3DCouleurAltitude(Graphe& clGraphe, int nSerie, int nCouleur, double dAltitude);
    void _grNuage3DSupprimeCouleurAltitude(Graphe& clGraphe, int nSerie);
    void _grNuage3DSupprimeCouleurAltitude(Graphe& clGraphe, int nSerie, double dAltitude);
    // Style 0: not linked; 2, 3, 4: linked with line types 1, 2, 3; others solid.
    void _grNuage3DReliePoint(Graphe& clGraphe, int nSerie, int eStyle);
    // Plane 0 XY, 1 XZ, 2 YZ; styles 0-4 the pens 6, 0, 1, 2, 3, others 0.
    void _grNuage3DProjection(Graphe& clGraphe, int nSerie, int ePlan, int eStyle);

    // ---- Surface and heat map (workers in charts/binding/FonctionsSurface.cpp) ----
    // A point on a chart of another kind raises 60032 at once.
    GRF_FORMES(void, grSurfaceAjouteDonnee, PROTOCOLE, , )
    GRF_FORMES(double, grSurfaceRecupereDonnee, PROTOCOLE, 0.0, 0.0)
    GRF_FORMES(void, grSurfaceCouleurAltitude, AUCUN, , )
    GRF_FORMES(void, grSurfaceSupprimeCouleurAltitude, AUCUN, , )
    GRF_FORMES(void, grSurfaceQuadrillage, AUCUN, , )
    GRF_FORMES(void, grSurfaceMaillage, AUCUN, , )
    GRF_FORMES(void, grSurfaceLibelleGraduation, AUCUN, , )
    GRF_FORMES(void, grSurfaceSupprimeLibelleGraduation, AUCUN, , )
    GRF_FORMES(void, grHMAjouteDonnee, PROTOCOLE, , )
    GRF_FORMES(double, grHMRecupereDonnee, AUCUN, 0.0, 0.0)
    GRF_FORMES(void, grHMLibelleX, AUCUN, , )
    GRF_FORMES(void, grHMLibelleY, AUCUN, , )
    GRF_FORMES(void, grHMCouleur, AUCUN, , )

    void _grSurfaceAjouteDonnee(Graphe& clGraphe, double dX, double dY, double dZ);
    // Coordinate 0: Y, 1: X, any other the value.
    double _grSurfaceRecupereDonnee(Graphe& clGraphe, int nIndice, int eCoordonnee);
    void _grSurfaceCouleurAltitude(Graphe& clGraphe, double dAltitude, int nCouleur);
    void _grSurfaceSupprimeCouleurAltitude(Graphe& clGraphe);
    void _grSurfaceSupprimeCouleurAltitude(Graphe& clGraphe, double dAltitude);
    // Grid 1, 0, 2: the planes of the 3D frame; other values do nothing.
    void _grSurfaceQuadrillage(Graphe& clGraphe, int eGrille, int bActif);
    void _grSurfaceMaillage(Graphe& clGraphe, int bMaillage, int nCouleur);
    void _grSurfaceLibelleGraduation(Graphe& clGraphe, int eAxe, double dValeur, const wchar_t* pszLibelle);
    // Axis -1: every label; another axis: that axis's labels.
    void _grSurfaceSupprimeLibelleGraduation(Graphe& clGraphe, int eAxe);
    void _grSurfaceSupprimeLibelleGraduation(Graphe& clGraphe, int eAxe, double dValeur);
    void _grHMAjouteDonnee(Graphe& clGraphe, int nX, int nY, double dValeur);
    // The value of the latest point of cell (x, y); 0 when none.
    double _grHMRecupereDonnee(Graphe& clGraphe, int nX, int nY);
    void _grHMLibelleX(Graphe& clGraphe, int nIndice, const wchar_t* pszLibelle);
    void _grHMLibelleY(Graphe& clGraphe, int nIndice, const wchar_t* pszLibelle);
    // "__grHMCouleurValeursVide__": the colour of empty cells; another value
    // read as a real: 0xFF000001 removes its altitude colour, others add it.
    void _grHMCouleur(Graphe& clGraphe, CAny* pclValeur, int nCouleur);

    // ---- One setting by number (worker in charts/binding/FonctionsParametre.cpp) ----
    // Writes never raise and leave the pending error alone; an unknown
    // number writes nothing and reads the integer 0.
    GRF_FORMES_SI(void, grParametre, AUCUN, , , sizeof...(A) == 2)
    GRF_FORMES_SI(CAny, grParametre, AUCUN, CAny(), CAny(), sizeof...(A) == 1)

    void _grParametre(Graphe& clGraphe, int nParametre, CAny* pclValeur);
    CAny _grParametre(Graphe& clGraphe, int nParametre);

    // ---- The three forms (FormesGRF.h) ----
    template <typename R, typename FVide, typename FTravail>
    R tParNom(const wchar_t* pszNom, EProtocoleGRF eProtocole, FVide&& fnVide, FTravail&& fnTravail);
    template <typename R, typename FVide, typename FTravail>
    R tParControle(IGraphe* piGraphe, EProtocoleGRF eProtocole, FVide&& fnVide, FTravail&& fnTravail);
    // The pending-error protocol on a chart (null: nothing).
    void AppliqueProtocole(Graphe* pclGraphe);
    // The chart behind a chart control's interface, or null.
    static Graphe* s_pclGrapheDe(IGraphe* piGraphe);

private:
    // Empties the chart: its series and categories go; the pending-error
    // protocol follows.
    void _SupprimeDonnees(Graphe& clGraphe);
    // The creation defaults of grCree on a new or recycled chart.
    void _InitialiseCreation(Graphe& clGraphe);

    CMapObject<CTStringI, const wchar_t*, Graphe*, Graphe*> m_mapGraphes;
    CMapObject<int, int, CDescPolice*, CDescPolice*> m_mapPolices;
    CGrfData m_clGrfData{this};
    CGRFInterfaceExec* m_pclFabrique = nullptr;
};

template <typename R, typename FVide, typename FTravail>
R CGRF::tParNom(const wchar_t* pszNom, EProtocoleGRF eProtocole, FVide&& fnVide, FTravail&& fnTravail) {
    Graphe* pclGraphe = pclGetGraphe(pszNom);
    if (!pclGraphe) {
        RaiseError(&gstMyModuleInfo6, GRFERR_GRAPHE_INCONNU, pszNom ? pszNom : L"");
        return fnVide();
    }
    // The chart's own name goes with the chart when the worker deletes or
    // replaces it: the look-up after the worker then uses a copy.
    CTString sCopie;
    if (pszNom == pclGraphe->pszGetNom()) {
        sCopie.Set(pszNom);
        pszNom = sCopie.pszGet();
    }
    if constexpr (std::is_void_v<R>) {
        fnTravail(*pclGraphe);
        if (eProtocole == EProtocoleGRF::PROTOCOLE) AppliqueProtocole(pclGetGraphe(pszNom));
    } else {
        R r = fnTravail(*pclGraphe);
        if (eProtocole == EProtocoleGRF::PROTOCOLE) AppliqueProtocole(pclGetGraphe(pszNom));
        return r;
    }
}

template <typename R, typename FVide, typename FTravail>
R CGRF::tParControle(IGraphe* piGraphe, EProtocoleGRF eProtocole, FVide&& fnVide, FTravail&& fnTravail) {
    Graphe* pclGraphe = s_pclGrapheDe(piGraphe);
    if (!pclGraphe) return fnVide();
    if constexpr (std::is_void_v<R>) {
        fnTravail(*pclGraphe);
        if (eProtocole == EProtocoleGRF::PROTOCOLE) AppliqueProtocole(s_pclGrapheDe(piGraphe));
    } else {
        R r = fnTravail(*pclGraphe);
        if (eProtocole == EProtocoleGRF::PROTOCOLE) AppliqueProtocole(s_pclGrapheDe(piGraphe));
        return r;
    }
}
