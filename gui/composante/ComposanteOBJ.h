// The GUI module's object (proxy 60): the object on which every language
// stub of the module calls a method. It holds the module's 28 language
// variables (the virtual machine reads and writes them through their
// addresses, so the members behind them stay put for the object's life),
// answers the module's versions, and owns the process's single
// QApplication, made on first need.
#pragma once
#include <cstdint>

#include "base/component/KLL.h"
#include "base/strings/Tstring.h"
// The declarations of the language methods the stubs call, generated from
// the language tables (gui/lang/), when the build has them.
#ifdef KVGUI_METHODES_INC
#include KVGUI_METHODES_INC
#endif

class CFenCommun;
class CInfoEveClavier;
class CChamp;
class CChampListe;
class CFenCommunQT;
class CInterrupteur;
// ---- N: types of the opening helpers ----
class CAny;
class CFenPrincipale;
class CKVBuffer;
class CObjetAPCodeOBJ;
class CVoletBase;  // VH
class CConteneurChamp;  // CR
class CInfoCreationFen;  // CR
struct STInfoSupplCreationExec;  // CR
class IObjetAPCode;
class IVM;
template <class T>
class CXArrayBase;  // gui/fonctions/XArrayBase.h
// Opening parameters of the old name syntax "[alias=]name[,Y[,X]]": X and Y
// in language units, the alias, and the flags of what was given.
struct STParamOuvre55 {
    enum : uint32_t {
        eX = 1,
        eY = 2,
        eAlias = 4,
        eOption1 = 256,   // option character 1
        eOption2 = 512,   // option character 2
        eOption5 = 2048,  // option character 5
    };
    uint32_t nFlags = 0;
    int32_t nX = 0;
    int32_t nY = 0;
    CTString sAlias;
};
// The bitmap part information at the head of a window file's part 0.
struct stPARTIEINFO {
    uint32_t nVersion = 0;
    CTString s1;
    CTString s2;
    int32_t nPartieBitmap = 0;
    CTString s3;
    int32_t n2 = 0;
};
// ---- end N ----
// ---- L: types of the opening functions ----
class CKLBIN;
// ---- end L ----
class IKLLibrary;
class QApplication;
class QWidget;
class IAppelMethode;             // MB
class CDescriptionQuestionExec;  // MB
class CSaisie;
class IKLVariable;               // MB

// The drag-and-drop in progress, as the application reads it through
// variables 7 to 13.
struct STParamDnd {
    uint32_t nPid;                 // process that filled the record
    uint64_t nSource;
    uint64_t nCible;
    int32_t nAction;               // variable 7
    const wchar_t* pszTexte1;      // variable 8
    const wchar_t* pszTexte2;      // variable 9
    int32_t nValeur;               // variable 10
    const wchar_t* pszTexte3;      // variable 11
    int32_t nXAPI, nYAPI;          // screen (API) units
    int32_t nXKL, nYKL;            // language units: variables 12 and 13
};

// Fills the record with this process's id and the values of no drag-and-drop.
void _InitParamDnd(STParamDnd* pst);

class CComposanteOBJ final : public CKLLibrary {
public:
    CComposanteOBJ();
    ~CComposanteOBJ() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 1; }

    void TermCompo() override {}
    // The address of language variable n (0 to 27), null for 14, 15 and any
    // index outside the table.
    void* pGetVariableAdresse(int n) override;

    // Set by the application object before an automated test.
    void ResetGlobaleAvantTest() { m_nResetTest = 0; }

    // The process's QApplication, made on the first call (see the .cpp);
    // null with nothing made when Qt already runs a QGuiApplication, which
    // cannot host widgets.
    static QApplication* s_pclGetApplicationQT();
    // Destroys the application made by s_pclGetApplicationQT, with the
    // argument vector handed to it; nothing when there is none.
    static void DetruitApplicationQT();
    // The application for a language call: s_pclGetApplicationQT, and error
    // 10998 raised on the module object when Qt runs an application that
    // cannot host widgets.
    QApplication* pclApplicationQT();

    static int m_gnValiDonneIdentifiant;

    // ---- Message boxes ----
    // Shows a message box (buttons and icon from the Windows flags) or a
    // question over the widget and answers the button chosen (IDOK ...).
    // The box itself goes through the replaceable function below; the
    // default one is a QMessageBox with the flags' buttons and icon, and a
    // question's own text (pclQuestion is a CDescriptionQuestionExec, opaque
    // here) shown with OK.
    using PFN_MESSAGEBOX = int (*)(const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent, void* pFenetre,
                                   void* pclQuestion, const wchar_t* pszTitre);
    int _nCommunMessageBox(const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent, void* pFenetre,
                           void* pclQuestion, const wchar_t* pszTitre);
    // Null puts the default box back; answers the one replaced.
    static PFN_MESSAGEBOX s_SetMessageBox(PFN_MESSAGEBOX pfn);
    // Set to 1 around each box by the window part.
    int32_t m_bMessageBoxObj = 0;

    // ---- events and views (E) ----
    // For the event code about to run: the object's widget and name, the
    // Windows-style message and its parameters (variables 0 to 6), marked
    // valid. The keyboard state of the language's keyboard functions from
    // a key record (variables 24 to 27). Bodies with the controllers
    // (gui/fenetre/ControleurBase.cpp), which know windows and records.
    void SetParamEvenement(CFenCommun* pclObjet, unsigned int nMessage, unsigned long wParam, long lParam);
    void InitGlobaleClavier(const CInfoEveClavier& clClavier);
    bool bParamEvenementValide() const { return m_bParamEvenementValide != 0; }
    // ---- end (E) ----

    // ---- N: window lookup, opening helpers, window functions ----
    // Bodies in gui/fonctions (ComposanteFenetres.cpp, ComposanteOuvertureFen.cpp).
    // The open window of that name seen from the object (null: the running
    // object): null for a null name; the reference window (or the active
    // window) for an empty one.
    CFenPrincipale* pclGetFenPrincipaleFromName(const wchar_t* pszNom, IObjetAPCode* piObjet);
    // The window or control of that standard name seen from the caller;
    // the caller itself for an empty name; null for a null name or none.
    CFenCommun* pclGetFenCommunFromName(const wchar_t* pszNom);
    // The alias (else the name) of the active window, "" without one.
    const wchar_t* _pszGetFenEnCours();
    // The main window of the running object, else the active window when
    // the project's code runs, else null.
    CFenPrincipale* _pclGetFenCourante();
    // The window name of a full name "[alias=]name[,Y[,X]]" with the
    // option characters 1, 2 and 5 anywhere; the options into *pst.
    static void _sParseNomFenetre(const wchar_t* pszNomComplet, CTString* psNom, STParamOuvre55* pst);
    // Removes the first occurrence of the character from *ps; when found,
    // sets nFlag in *pst. True when found.
    static bool __ChercheOption55NomFenetre(CTString* ps, const wchar_t* pszCar, unsigned nFlag, STParamOuvre55* pst);
    // Applies parsed options to a loaded window.
    static void _SetParamOuverture(CFenPrincipale* pclFen, STParamOuvre55* pst);
    // Opens a loaded window (xOuvre, its opening codes with the parameters,
    // xInitApresCreate). eMode is a CFenPrincipale::EModeOuvertureFenetre.
    // With a module object, nNbParam is the (1-based) index of the language
    // call's first argument handed to the opening codes (0: none); without
    // one (native callers), the array's values are handed. The opening-in-progress flag
    // of the module object is cleared, also when an error is thrown.
    static void sOuvreApresChargement(CComposanteOBJ* pclModule, CFenPrincipale* pclFen, int nNbParam,
                                      CXArrayBase<CAny>* ptabParam, IVM* piVM, int eMode);
    void _AppelPCodeouverture(CFenPrincipale* pclFen, int nNbParam);
    static void _sAppelCodeCOuverture(CComposanteOBJ* pclModule, CFenPrincipale* pclFen, int nNbParam,
                                      CXArrayBase<CAny>* ptabParam);
    void _Ferme(CFenPrincipale* pclFen);
    // A value "\x1B<mode letter><image>" changes the background image.
    static bool _bModifImageFond(const wchar_t* pszValeur, CFenPrincipale* pclFen);
    // Reads the bitmap part information at the start of the buffer.
    static bool _bInfoFromBuffer_nPartieBitmap(CKVBuffer& clBuffer, stPARTIEINFO* pst);
    // The calling window or control (*ppclAppelant) and its main window;
    // *ppclColonne is null.
    CFenPrincipale* _pclGetObjetAppelantPopUp(const wchar_t* pszChamp, CObjetAPCodeOBJ** ppclAppelant,
                                              CObjetAPCodeOBJ** ppclColonne);
    CFenPrincipale* _pclGetObjetAppelantPopUpColonneTable(const wchar_t* pszChamp, CObjetAPCodeOBJ** ppclAppelant,
                                                          CObjetAPCodeOBJ** ppclColonne);
    // The title of the next window opened (TitreSuivant's), emptied when used.
    const CTString& sGetTitreSuivant() const { return m_sTitreSuivant; }
    // Set while a window opening runs (_xpclsOuvreInternal marks it).
    void SetOuvertureFenetreEnCours(bool b) { m_bOuvertureFenetreEnCours = b ? 1 : 0; }
    bool bOuvertureFenetreEnCours() const { return m_bOuvertureFenetreEnCours != 0; }
    // Gives the focus by program to the object (after code that designated
    // it): the object takes the focus itself.
    void _DonneFocusObjetEnProgrammation(CObjetAPCodeOBJ* pclObjet, IObjetAPCode* piObjet, IVM* piVM);
    // Annulation (the language function Abandonne, declared with the other
    // called methods): cancel in the calling object's main window, the click
    // of its cancel button (other than the caller), else the window closes.
    // Language functions whose rows in the function table carry no calling
    // stub (the table has no handler for them): nothing on this platform,
    // and the parent handle of the next window opened.
    void FenBoutonSysteme(CXYString<wchar_t> sFenetre, int nBouton);
    void FenDesactiveEffet(int nEffet);
    void HandleParentSuivant(int64_t hParent);
    // ---- end N ----

    // ---- L: opening windows by name (gui/fonctions/ComposanteOuverture.cpp) ----
    // Flags of the loader.
    enum : unsigned {
        eChargeAutreLangue = 1,     // reload of an open window in another language
        eChargeFenetreInterne = 2,  // the element is an internal window; errors passed on unchanged
        eChargeSansCUF = 4,         // end-user customisation not allowed
        eChargeBibliotheque = 8,    // library element
        eChargeNomAlternatif = 16,  // the name goes in the alternative name field
        eChargeLangue = 32,         // a language is asked
    };
    // Asks the virtual machine for the compiled window by name (with its
    // retries under other name fields and kinds) and reads it into a new
    // window (one reference, the caller's). Null without a virtual machine,
    // or when the language asked is not the one the element comes in.
    // Throws the module error (10019, 10143, the reader's) otherwise.
    static CFenPrincipale* _xpclsChargeFen(IVM* piVM, const wchar_t* pszNom, CFenPrincipale* pclParent,
                                           const void* pstInfoRessource, unsigned nFlags, int eLangue);
    // The loader with flags 0 for this module object's machine.
    CFenPrincipale* xpclChargeFen(const wchar_t* pszNom, CFenPrincipale* pclParent);
    // Loads and opens a window (parsed name, options, sOuvreApresChargement);
    // a window that fails to open is destroyed and released before the error
    // goes on. pclModule may be null (native callers). The answer carries
    // one reference.
    static CFenPrincipale* _xpclsOuvreInternal(CComposanteOBJ* pclModule, int nPremier, CXArrayBase<CAny>* ptabParam,
                                               IVM* piVM, const wchar_t* pszNom, CFenPrincipale* pclParent, int eMode,
                                               const void* pstInfoRessource, unsigned nFlags);
    // The same for this module object; retried as an internal window in a
    // support window when it fails, the first error thrown when that fails too.
    CFenPrincipale* _xpclOuvreInternal(const wchar_t* pszNom, int nPremier, CFenPrincipale* pclParent, int eMode);
    // An internal window opened in a support window; null on failure.
    CFenPrincipale* _pclOuvreSpecialFenetreInterne(const wchar_t* pszNom, int nPremier, CFenPrincipale* pclParent,
                                                   int eMode);
    // Opens a popup window and runs it; *pclResultat takes its return value.
    void _xOuvrePopUp(CAny* pclResultat, const wchar_t* pszNom, int nPosition, int nPremier,
                      const wchar_t* pszNomChamp, CObjetAPCodeOBJ* pclChamp);
    // Whether the virtual machine can deliver the window (by name, then by
    // alternative name); 10019 raised when neither and bLeve.
    bool bFenetreExisteDansProjet(const wchar_t* pszNom, bool bLeve, IVM* piVM);
    bool _bVerifieSiFenetreExisteDansProjet(const wchar_t* pszNom);
    static bool sbFenetreExisteDansProjet(const wchar_t* pszNom, IVM* piVM);
    // The preview image of a project element file into *pclSortie; false
    // when there is none (".uml" files have none).
    static bool _bGetImageKVW_ModeShell(const wchar_t* pszChemin, CKLBIN* pclSortie);
    // Language functions whose rows in the function table carry no calling
    // stub (the table has no handler for them): reached by the module's own
    // code and tests. The popups return the window's return value (an empty
    // string after an error); the third argument of OuvrePopUpPosition with
    // bit 8 of nPosition names the control, read from the running call.
    CAny OuvrePopUp(CXYString<wchar_t> sNom);
    CAny OuvrePopUpPosition(CXYString<wchar_t> sNom, int nPosition);
    // The window's former context-help file; a non-null pszFichier replaces it.
    CXYString<wchar_t> FichierAide(CXYString<wchar_t> sFenetre, const wchar_t* pszFichier);
    // The preview image of a project element file: a binary value, or an empty string.
    CAny ImageObjetKorvan(CXYString<wchar_t> sChemin);
    // ---- end L ----
    // ---- P: the automatic closing around every message box ----
    // What _nCommunMessageBox runs around each box: before, a closer is made
    // (and started when the application holds a closing delay for message
    // boxes); after, it is destroyed. The application object's area installs
    // them (the closer lives there); null removes them.
    struct STCrochetsMessageBox {
        void* (*pfnAvantBoite)();
        void (*pfnApresBoite)(void* pFermeture);
    };
    static void s_SetCrochetsMessageBox(const STCrochetsMessageBox* pst);
    // ---- end P ----
    // ---- MB: message boxes and dialogs (gui/fonctions/ComposanteMessages.cpp) ----
    // The one-shot title of the next box or dialog, emptied once used.
    CTString& rsGetTitreMessageBox() { return m_sTitreMessageBox; }
    CAny* pclGetValeurQuestion() const { return static_cast<CAny*>(m_pValeurQuestion); }
    // The common path of _nCommunMessageBox, installed by the language
    // functions' area (gui/fonctions); null puts back the replaceable box
    // alone. Answers the path replaced.
    using PFN_CHEMINMESSAGEBOX = int (*)(CComposanteOBJ* pclModule, const wchar_t* pszTexte, unsigned nFlags,
                                         QWidget* pParent, void* pFenetre, void* pclQuestion, const wchar_t* pszTitre);
    static PFN_CHEMINMESSAGEBOX s_SetCheminMessageBox(PFN_CHEMINMESSAGEBOX pfn);
    // The system box of the common path: the replaceable box above
    // (ComposanteOBJ.cpp).
    int _nMessageBoxSysteme(const wchar_t* pszTexte, unsigned nFlags, QWidget* pParent, void* pFenetre,
                            void* pclQuestion, const wchar_t* pszTitre);
    // The automatic closer made before a box (null when none) and destroyed
    // after it, through the hooks above.
    static void* s_pDebutFermetureBoite();
    static void s_FinFermetureBoite(void* pFermeture);
    // Confirmer's answer: Yes 1, No 0, any other 2.
    int _CommunConfirmer(const wchar_t* pszTexte, unsigned nType);
    // Appends the separator and the text of each parameter of the running
    // call from nPremier to 255 (up to the first absent); false with 10009
    // raised for a parameter that cannot be converted.
    bool _bConcatParams(CTString* psTexte, int nPremier, const wchar_t* pszSeparateur);
    int _nBoiteLangage(const wchar_t* pszMessage, unsigned nType, int nPremier);
    int _nBoiteAvecDelai(int nDelai, const wchar_t* pszMessage, unsigned nType, int nPremier);
    void _ErreurDerniere(int nDelai, bool bDelai);
    int _nDialogueDescription(const CDescriptionQuestionExec& clDescription, int nPremier, IKLVariable* piVariable);
    void _csGetMessageBoxAsynchroneTitre(CFenPrincipale* pclProprietaire, CTString* psTitre);
    void _CommunMessageBoxAsynchrone(const wchar_t* pszMessage, unsigned nType, bool bQuestion,
                                     IAppelMethode* piProcedure);
    void _BoiteAsynchroneAvecDelai(int nDelai, const wchar_t* pszMessage, unsigned nType, IAppelMethode* piProcedure);
    // ---- end MB ----
    // ---- Built messages and country masks (gui/fonctions/ComposanteMessages.cpp, ComposanteMasques.cpp) ----
    // The message the machine builds from the format and the call's
    // parameters from the second on, in the common box with the icon of nType.
    void _BoiteConstruite(const wchar_t* pszFormat, unsigned nType);
    // The country's ISO code through the country service, or null (the text
    // form raises 10799 for a country the service does not know).
    CXYString<wchar_t> _pszValideEtConvertiCodePaysIso(const wchar_t* pszPays);
    CXYString<wchar_t> _pszValideEtConvertiCodePaysIso(IObjetComposante* piPays);
    // The mask object the library's procedure fills for the ISO code, or null.
    IObjetComposante* _pclMasquePaysVersNumeroDeTelephone(const wchar_t* pszIso, int nFormat);
    IObjetComposante* _pclMasqueCodePostal(const wchar_t* pszIso, int nFormat);
    // The edit control whose code runs (the edit part of a combo box in edit
    // mode); 10800 and null when there is none.
    CSaisie* _pclGetSaisieCaller();
    // ---- VH: application-wide functions and their internal operations (gui/fonctions/ComposanteSysteme.cpp) ----
    // One level of busy cursor on / off, for the module's own callers.
    void SablierVrai();
    void SablierFaux();
    // Sets the property of the object (no animation is played here).
    void _JoueAnimSurPropriete(CObjetAPCodeOBJ* pclObjet, int nPropriete, const CAny& clValeur, int nAnimation,
                               int nDuree);
    // Multitache's wait: negative n processes events (-1: one pass, else
    // -10 * n milliseconds); 0 or more raises 10643.
    void _MultitacheQT(int n);
    // The control that has the focus in the window, or null.
    CObjetAPCodeOBJ* pclGetFocusOwnerFromFen(CFenPrincipale* pclFen);
    // Deletes a tab pane and its controls at run time; 0.
    int _DeleteVolet(CVoletBase* pclVolet);
    // Ends the program: the application's machine is asked to stop it with
    // the code and the message, then every window closes.
    static void s_FinProgramme(const wchar_t* pszMessage, int nCode);
    // ---- end VH ----
    // ---- CR: run-time controls (gui/fonctions/ComposanteChampsExec.cpp) ----
    // The container of a new control named pszNom ("container.name" or a
    // short name for the running window or control), its short name and the
    // parent widget of new controls; null with the error raised, or null
    // with *ppclTable set when the container part names a table.
    CConteneurChamp* pclGetconteneurChampCree(const wchar_t* pszNom, CTString* psNomCourt, CInfoCreationFen* pclInfo,
                                              CObjetAPCodeOBJ** ppclTable);
    // The extra creation record: coordinates converted through the
    // container's window, the visibility, the control always added.
    void PrepareInfoSupplCreationExec(STInfoSupplCreationExec& st, CConteneurChamp* pclConteneur, int nX, int nY,
                                      int nLargeur, int nHauteur, int bVisible);
    CObjetAPCodeOBJ* _pclCreeColonneExec(const wchar_t* pszNom, int nType);
    CVoletBase* _pclCreeVoletExec(const wchar_t* pszOnglet);
    CVoletBase* _pclCloneVolet(CVoletBase* pclSource, const wchar_t* pszTexte);
    // A copy of a table column under a new (short) name in the same table:
    // the source written to a buffer and read back into a new column of its
    // type; null with 10122 when the table has a column of that name.
    CObjetAPCodeOBJ* _pclCloneColonne(class CColonneDeTable* pclSource, const wchar_t* pszNom);
    // Removes a table column: the table drops it, the window empties its
    // cache of the machine's objects and the table is redrawn.
    void _DeleteColonne(class CColonneDeTable* pclColonne);
    IObjetAPCode* _piChampCree(const wchar_t* pszNom, int nType, int nX, int nY, int nLargeur, int nHauteur,
                               int bVisible);
    // 0 when nothing was deleted.
    int _nChampSupprime(IObjetAPCode* piObjet);
    // ---- end CR ----
    // ---- Image copy, colours, calendars and saved control images ----
    // The language name of the function being run (empty without a call);
    // pszDefaut when the module's function table names none.
    CTString _sGetNomFonctionEnCours(const wchar_t* pszDefaut);
    // Error 10416: the function being run, the object's name and type name,
    // and the module resource nRessource naming the kind expected.
    void _RaiseErrorTypeChampIDS(CObjetAPCodeOBJ* pclObjet, int nRessource, const wchar_t* pszFonction);
    // The control as a calendar (type id 47), else 10416 and null.
    class CChampCalendrier* _pclCalendrierOuErreur(CFenCommunQT* pclObjet, const wchar_t* pszFonction);
    // The shared step of dCopieImage: the source's picture drawn into the
    // target's painter (mode 0 fills black, 14 white).
    struct STImageCopie;
    static bool _dCopieImageGenerique(STImageCopie& stSource, STImageCopie& stCible, int nMode, int nXS, int nYS,
                                      int nLS, int nHS, int nXC, int nYC, int nLC, int nHC);
    // The optional middle colours of a gradient (-1: not given).
    static void _GestionCouleurOptionnelleDegrade(class CFondDegrade& clDegrade, int nCouleur1, int nPosition1,
                                                  int nCouleur2, int nPosition2);
    // Saving what a control shows as an image: types 1 BMP, 2/101 JPEG,
    // 3/100 GIF, 8 PNG; "*EN MEMOIRE*" gives the bytes as a binary value.
    CAny dSauveImageBmp(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int nMode);
    CAny dSauveImageJPEG(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int nQualite, int nOption);
    CAny dSauveImageGIF(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int nOption);
    CAny dSauveImagePNG(CFenCommunQT* pclChamp, const wchar_t* pszFichier, unsigned nOption);
    CAny dSauveImage(void* pImage, const wchar_t* pszFichier, int nType);
    CAny dSauveImage(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int nType, const wchar_t* pszOption,
                     int nOption);
    CAny dSauveImageBmp(void* pImage, const wchar_t* pszFichier, int nMode);
    CAny dSauveImageJPEG(void* pImage, const wchar_t* pszFichier, int nQualite, int nOption);
    CAny dSauveImageGIF(void* pImage, const wchar_t* pszFichier, int nOption);
    CAny dSauveImagePNG(void* pImage, const wchar_t* pszFichier, unsigned nOption);
    void ChangeTypeAnimation(CFenCommunQT* pclChamp, const wchar_t* pszType);
    static void _CalculeNomImageComplete(const wchar_t* pszNom, int eTypeImage, CTString* psNomComplet);
    // The colour depth BMP saving draws with for a mode (24 or 32).
    static int _nProfondeurBmp(int nMode);
    CAny _clSauveImageXXX(CFenCommunQT* pclChamp, const wchar_t* pszFichier, int eTypeImage, void* pOptions,
                          int nProfondeur);
    // ---- Rich text and graphic strings (gui/fonctions/ComposanteTexteRiche.cpp) ----
    // The link escape of a graphic string built from a text.
    static CXYString<wchar_t> sgLien(const wchar_t* pszTexte, class CXError* pclErreur);
    // The plain text of an RTF text through the shop's converter (a text
    // that is not RTF as it is).
    static CXYString<wchar_t> RTFVersTexteInternal(const wchar_t* pszTexte);
    CAny _RTFVersTxtObjet(CObjetAPCodeOBJ* pclObjet);
private:
    // The control the object designates for a list function: the control
    // itself, or the control a table column shows; false when it is none of
    // kinds 7, 9, 14, 30, 35, 70 (the caller raises 10005 with the name).
    bool _bObjetOKPourListeXXX(IObjetAPCode* piObjet, CChamp** ppclChamp);
    // The list, combo box or table the language function was given; null,
    // with error OBJERR_PAS_UNE_LISTE raised, for any other object.
    CChamp* _pclListeXXXOuErreur(IObjetAPCode* piObjet);
    static bool _bChampOKPourListeXXX(CChamp* pclChamp);
    // Bound to a data file read directly (list, table, looper in mode 1; a
    // combo in direct access).
    static bool _bListeFichierPourListeXXX(CChamp* pclChamp);
    // Any mode but memory (lists, tables, loopers); a combo read directly or
    // through a cache.
    static bool _bFichierDirectOuCachePourListeXXX(CChamp* pclChamp);
    // A language element number (from 1, -1 the current one) into an index
    // from 0 (*pnIndice -1 first); false when it designates nothing, with the
    // list's own out-of-range error left on the module when it has one.
    bool _bGet_C_ValFromKLIndiceListe(CChamp* pclChamp, int nNumero, long* pnIndice);
    // The list that holds the elements: the control (7, 9, 30, 35) or a
    // combo's inner list (14, 70); null otherwise.
    static CChampListe* _pclGetListeAssociee(CChamp* pclChamp);
    // The name and type name of a control for the errors.
    static const wchar_t* _pszNomListe(CObjetAPCodeOBJ* pcl);
    void _LeveErreurNomEtType(unsigned nCode, CChamp* pclChamp);
    // Runs the operation that goes with the control's kind (list box, table
    // or combo box); false, with the module error raised, when the operation
    // throws or the control is none of them.
    template <class FListe, class FTable, class FCombo>
    bool _bSelonGenreListe(CChamp* pclChamp, FListe fListe, FTable fTable, FCombo fCombo);
    bool _bAjouteLigne(CChamp* pclChamp, const wchar_t* pszTexte, uint32_t dwFlags);
    bool _bAjouteMultigneRC(CChamp* pclChamp, const wchar_t* pszTexte);
    bool _bListeInsere(CChamp* pclChamp, const wchar_t* pszTexte, int nPosition);
    void _ListeSelectPlus(CChamp* pclChamp, int nElement);
    void _ListeSelectMoins(CChamp* pclChamp, int nElement);
    // The further element parameters of the running call, from the third.
    void _ListeSelectXXXElipsis(CChamp* pclChamp, bool bPlus);
    // The redisplay with an option; pszFonction names the language function
    // for the nesting error 10207.
    void _ListeAffiche(CChamp* pclChamp, const wchar_t* pszOption, const wchar_t* pszFonction);
    int _nListeAffichePosition(CChampListe* pclListe, int nElement);
    void _ListeAfficheCourant(CChampListe* pclListe);
    // Moving an element (ListeDeplaceLigne, TableDeplaceLigne,
    // ZoneRepeteeDeplaceLigne): the kind check of the lists, the index of an
    // argument, the move itself (pszDirection null: nVers is absolute).
    bool _bTypeOKPourDeplacement(IObjetAPCode* piObjet, CChamp** ppclChamp);
    bool _bGetIndicePourDeplacement(CChamp* pclChamp, CChampListe* pclListe, int nPosition, int nNumero,
                                    long* pnIndice);
    int _nDeplaceElement(CChamp* pclChamp, int nDe, int nVers, const wchar_t* pszDirection, int nOption);
    // The object's system widget.
    static QWidget* _pGetFenSysteme(CObjetAPCodeOBJ* pclObjet);
    // A point given to a control function into the control's client
    // coordinates: from screen coordinates with the flag, else from the
    // control's own coordinates in language units.
    static void _stConvertInfoXYKLVersAPI(CChamp* pclChamp, int nX, int nY, bool bEcran, int* pnX, int* pnY);
    // ---- Checks shared by the table, break and looper functions (gui/fonctions/TablesLangage.h) ----
    // The control as a table (kinds 9, 30, 35, 19 giving their table); false
    // with 10010 (the control's name) raised otherwise. nOption has no effect.
    bool _bEstChampTable(CFenCommunQT* pclObjet, int nOption, class CChampTable** ppclTable);
    // One value per column and attribute from the running call's parameters
    // starting at nPremier (1-based); false with the error pending when a
    // parameter cannot be read or converted to its column's type.
    bool _bFillTabAnyFromParams(class CChampTable* pclTable, int nPremier, class CTableauAnyLocal& tabValeurs);
    // Error 10027 with the table's columns x 72.
    void _LeveErreurMemoireTable(class CChampTable* pclTable);
    // Rows from one value per column (the call's parameters from 2, or from
    // 3 after the row); the columns of a rotated table (10168 otherwise).
    int _nTableAjouteLigneEx(CFenCommunQT* pclObjet, unsigned nFlags);
    void _TableInsereLigneEx(CFenCommunQT* pclObjet, int nLigne, unsigned nFlags);
    void _TableModifieLigneEx(CFenCommunQT* pclObjet, int nLigne);
    bool _bTableRotation(CFenCommunQT* pclObjet);
    // The control as a table, a looper or a hierarchical table; null with
    // 10404 (name, type) raised when nFonction is a function number, 10010
    // (name) when it is -1.
    class CChampTable* __pclChampEstTableZR(CFenCommunQT* pclObjet, int nFonction);
    // A column's creation number by name; -1 with 10028 (name, table).
    int __nGetColonneDansTable(class CChampTable* pclTable, const wchar_t* pszNom);
    // A search from a 1-based start: the row found + 1, or -1.
    int _nTableCherche(class CChampTable* pclTable, const class CColonneDeTable* pclColonne, const CAny& clValeur,
                       unsigned nMode, int nDebut);
    void _TableDeplaceColonne(class CChampTable* pclTable, int nCol, int nPosition);
    // A table (9) or list box (7) in memory filled from a data file, a view
    // or a query; false with the error stored in *pclErreur (10010, 10043,
    // the control's own).
    bool _bFichierVersTableMemoire(CChamp* pclChamp, const wchar_t* pszSource, int nPremier, class CXError* pclErreur,
                                   unsigned nOptions);
    // Column titles cut at tabs, widths (product units) cut at spaces; null
    // leaves that part as it is.
    void _SetTitreEtLargeurSQLTable(class CChampTable* pclTable, const wchar_t* pszTitres, const wchar_t* pszLargeurs);
    // ---- The looper checks (gui/fonctions/ComposanteZonesRepetees.cpp) ----
    // The control as a looper (type 30); null with 10145 (name, type name).
    class CChampZoneRepeteeObj* _pclVerifChampZoneRepetee(CFenCommunQT* pclObjet);
    // The looper for ZoneRepeteeDeplaceLigne: 10404 (name) for another
    // control, 10043 (name, type name) for a looper bound to a data file.
    class CChampZoneRepeteeObj* _pclVerifChampZoneRepeteeDeplacement(CFenCommunQT* pclObjet);
    // False with 10763 (name) for a looper with one internal window per row,
    // which takes no rows from the language.
    bool _bVerifZRSansFIParLigne(class CChampZoneRepeteeObj* pclZR);
    // The looper of a control placed in its rows and the attribute bound to
    // the control (*pnAttribut); null when there is none.
    class CChampZoneRepeteeObj* _pclGetZRFromChamp(CChamp* pclChamp, int* pnAttribut);
    // The looper and attribute a search names: a looper column, or a row
    // control; null with 10145 (another table's column) or 10146 raised.
    class CChampZoneRepeteeObj* _pclGetZRFromObjColonne(CObjetAPCodeOBJ* pclObjet, int* pnAttribut);

public:

#ifdef KLLGUI_METHODES_OBJ1
    KLLGUI_METHODES_OBJ1
#endif

private:
    // The option functions of both families over one path; nErreur is the
    // family's error for a control that is neither a check box nor radio
    // buttons (10644 check box, 10645 radio buttons).
    // The control's option list, or null with nErreur raised (name, type name).
    CInterrupteur* _pclGetInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur);
    int _nAjouteOptionInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur, const wchar_t* pszLibelle,
                                   const wchar_t* pszSousLibelle, const wchar_t* pszImage);
    int _nInsereOptionInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur, int nPosition, const wchar_t* pszLibelle,
                                   const wchar_t* pszSousLibelle, const wchar_t* pszImage);
    void _SupprimeOptionInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur, int nPosition);
    int _nOccurrenceInterrupteur(CFenCommunQT* pclObjet, unsigned nErreur);
    CTString m_sTitreMessageBox;   // one-shot title of the next box or dialog
    int32_t m_nResetTest = 0;
    // The last emulated window-message event: variables 0 to 6.
    int32_t m_nEveEntier = 0;                  // 0
    const wchar_t* m_pszEveNomChamp;           // 1
    uint64_t m_nEveParam1 = 0;                 // 2
    int64_t m_nEveParam2 = 0;                  // 3
    uint64_t m_hEveFenetre = 0;                // 4
    uint64_t m_nEveInstance = 0;               // 5
    uint32_t m_nEveMessage = 0;                // 6
    STParamDnd m_stDnd;                        // 7 to 13
    int32_t m_nVariable16 = 0;                 // 16
    int32_t m_nVariable18 = 0;                 // 18
    int32_t m_nVariable17 = 0;                 // 17
    double m_adPression[2] = {0.0, 0.0};       // 19, 20
    double m_adInclinaison[2] = {0.0, 0.0};    // 21, 22
    void* m_pValeurQuestion = nullptr;         // value record of custom questions
    int32_t m_bDessinRendezVous = 0;           // 23
    int32_t m_bAlt = 0;                        // 24
    int32_t m_nCaractere = 0;                  // 25
    int32_t m_bControl = 0;                    // 26
    int32_t m_bShift = 0;                      // 27
    int32_t m_anAutres[2] = {0, 0};
    void* m_apAutres[2] = {nullptr, nullptr};
    int32_t m_nAutre = 0;
    CTString m_sAutre;
    void* m_apAutres2[2] = {nullptr, nullptr};
    int32_t m_nAutre2 = 0;
    int32_t m_bParamEvenementValide = 0;  // set by SetParamEvenement (E)
    // ---- N: members ----
    CTString m_sTitreSuivant;               // TitreSuivant
    int32_t m_bOuvertureFenetreEnCours = 0;
    // ---- end N ----

    static QApplication* s_m_pclApplicationQT;
};

// The descriptor's factory: a new module object, owned by the caller.
IKLLibrary* __KLL_COMPOSANTE_FACTORY_1();
