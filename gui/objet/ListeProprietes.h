// The accessor pairs of objects with code, one line per pair in the order of
// their virtual slots (the setter's slot, then the getter's):
// P(name, g, s) declares xSet_Prop<name> and xGet_Prop<name>; g and s are 1
// when CObjetAPCodeOBJ itself gives the getter or the setter a body, 0 when
// the base one throws CXPropNomImplemente until a class overrides it.
// Inserting, moving or removing a line moves every later slot.
#pragma once

// clang-format off
#define KV_LISTE_PROPRIETES(P) \
    P(Nom, 1, 1) P(Valeur, 1, 0) P(Type, 0, 0) P(Message, 0, 0) P(Libelle, 0, 0) P(MenuContextuel, 0, 0) \
    P(Note, 0, 0) P(Colonne, 1, 0) P(Ligne, 1, 0) P(Hauteur, 1, 0) P(Largeur, 1, 0) P(AvanceRapide, 0, 0) \
    P(MasqueSaisie, 0, 0) P(Taille, 0, 0) P(DeviseAffichage, 0, 0) P(DeviseMemoire, 0, 0) P(Couleur, 0, 0) \
    P(CouleurFond, 0, 0) P(Etat, 1, 0) P(FinCurseur, 0, 0) P(Modifie, 1, 0) P(Nouveau, 0, 0) \
    P(Occurrence, 1, 0) P(Vide, 0, 0) P(Curseur, 0, 0) P(EtatInitial, 0, 0) P(XInitial, 0, 0) \
    P(YInitial, 0, 0) P(LargeurInitiale, 0, 0) P(HauteurInitiale, 0, 0) P(ValeurInitiale, 0, 0) P(Titre, 0, 0) \
    P(Plan, 0, 0) P(ClicDroit, 0, 0) P(DoubleClic, 0, 0) P(Multiligne, 0, 0) P(CadrageH, 0, 0) \
    P(CadrageV, 0, 0) P(MotDePasse, 0, 0) P(LienNQ, 0, 0) P(ValeurRenvoyee, 0, 0) P(ValeurAffichee, 0, 0) \
    P(AutoExtension, 0, 0) P(FichierParcouru, 0, 0) P(RubriqueParcourue, 0, 0) P(RubriqueAffichee, 0, 0) \
    P(RubriqueMemorisee, 0, 0) P(Image, 0, 0) P(ImageEtat, 0, 0) P(ImageFond, 0, 0) P(ImageFondEtat, 0, 0) \
    P(BorneMin, 0, 0) P(BorneMax, 0, 0) P(Memoire, 0, 0) P(TitreNote, 0, 0) P(Vertical, 0, 0) \
    P(TypeSaisie, 0, 0) P(Filtre, 0, 0) P(ParcourtAuto, 0, 0) P(Alignement, 1, 1) P(Option, 0, 0) \
    P(ContenuInitial, 0, 0) P(Alias, 0, 0) P(Triee, 0, 0) P(LargeurMin, 0, 0) P(HauteurMin, 0, 0) \
    P(LargeurMax, 0, 0) P(HauteurMax, 0, 0) P(Visible, 1, 0) P(VisibleInitial, 0, 0) P(FormatMemorise, 0, 0) \
    P(TabOrder, 0, 0) P(ZOrder, 0, 0) P(Animation, 0, 0) P(Groupe, 0, 0) P(Police, 0, 0) P(HauteurLigne, 0, 0) \
    P(AnimationInitial, 0, 0) P(Triable, 0, 0) P(Deplacable, 0, 0) P(ImageMode, 0, 0) P(XSource, 0, 0) \
    P(YSource, 0, 0) P(LargeurSource, 0, 0) P(HauteurSource, 0, 0) P(TroisEtat, 0, 0) P(Driver, 0, 0) \
    P(TauxAncrageDroite, 0, 0) P(TauxAncrageLargeur, 0, 0) P(TauxAncrageBas, 0, 0) P(TauxAncrageHauteur, 0, 0) \
    P(ValeurMemorisee, 0, 0) P(NombreColonne, 0, 0) P(NbPage, 0, 0) P(NumPage, 0, 0) \
    P(RubriqueAfficheeImage, 0, 0) P(ModeListView, 0, 0) P(OrientationVerticale, 0, 0) P(Miniature, 0, 0) \
    P(HauteurLigneMax, 0, 0) P(PoliceBarre, 0, 0) P(PoliceCondensee, 0, 0) P(PoliceEtendue, 0, 0) \
    P(PoliceGras, 0, 0) P(PoliceItalique, 0, 0) P(PoliceLarge, 0, 0) P(PoliceNom, 0, 0) \
    P(PoliceSouligne, 0, 0) P(PoliceTaille, 0, 0) P(PoliceAlphabet, 0, 0) P(Selectionnee, 0, 0) \
    P(BarreDeMessage, 0, 0) P(BulleTitre, 0, 0) P(Ellipse, 0, 0) P(TotauxActif, 0, 0) P(AffichageActif, 0, 0) \
    P(Enfonce, 0, 0) P(Cochee, 0, 0) P(NumeroAide, 0, 0) P(Opacite, 0, 0) P(NomComplet, 1, 0) \
    P(SensEcriture, 0, 0) P(FenetreSource, 0, 0) P(ModeSaisie, 0, 0) P(DeplacableParLeFond, 0, 0) \
    P(LargeurColonne, 0, 0) P(GereEtCommercial, 0, 0) P(ImageEnroulee, 0, 0) P(ImageDeroulee, 0, 0) \
    P(Enroule, 0, 0) P(StyleFond, 0, 0) P(RetraitGauche, 0, 0) P(VerifieOrthographe, 0, 0) \
    P(TexteConseil, 0, 0) P(OptionTri, 0, 0) P(Unicode, 0, 0) P(MultiSelection, 0, 0) P(Fusion, 0, 0) \
    P(SaisieManuscrite, 0, 0) P(EffacementAutomatique, 0, 0) P(TexteSelectionne, 0, 0) P(Zoom, 0, 0) \
    P(DroiteAGauche, 0, 0) P(SousLibelle, 0, 0) P(Contenu, 0, 0) P(TexteJauge, 0, 0) P(Liaison, 0, 0) \
    P(Source, 0, 0) P(BoutonCalendrier, 0, 0) P(BandeauVisible, 0, 0) P(ImageFondLigne, 0, 0) \
    P(DateDebut, 0, 0) P(DateFin, 0, 0) P(TypeRemplissage, 0, 0) P(CouleurJauge, 0, 0) P(ModeLoupe, 0, 0) \
    P(AxeXMin, 0, 0) P(AxeXMax, 0, 0) P(AxeYMin, 0, 0) P(AxeYMax, 0, 0) P(AxeZMin, 0, 0) P(AxeZMax, 0, 0) \
    P(ImageTitre, 0, 0) P(TypeJauge, 0, 0) P(Num1erJourDeLaSemaine, 0, 0) P(ScrollAuDoigt, 0, 0) \
    P(Ressource, 0, 0) P(CocheVisible, 0, 0) P(Grise, 1, 1) P(EnSaisie, 0, 0) P(MasqueAffichage, 0, 0) \
    P(MemoriseFiltreFaa, 0, 0) P(MemoriseTriFaa, 0, 0) P(LargeurElement, 0, 0) P(HauteurElement, 0, 0) \
    P(AvecSaisie, 0, 0) P(AvecZoom, 0, 0) P(CompacteOption, 0, 0) P(VideSiZero, 0, 0) P(Traitement, 0, 0) \
    P(AjouteFilsDiffere, 0, 0) P(LargeurLibelle, 0, 0) P(MargeLargeur, 0, 0) P(MargeHauteur, 0, 0) \
    P(NbFilsTotal, 0, 0) P(HauteurTitre, 0, 0) P(DureeAnim, 0, 0) P(Volet, 0, 0) P(ToucheRaccourci, 0, 0) \
    P(MemoriserLaValeur, 0, 0) P(NullSiVide, 0, 0) P(TypeBouton, 0, 0) P(RetraitDroit, 0, 0) P(Style, 0, 0) \
    P(LargeurUtile, 0, 0) P(HauteurUtile, 0, 0) P(CouleurMire, 0, 0) P(EpaisseurMire, 0, 0) \
    P(OpaciteMire, 0, 0) P(NombreLigne, 0, 0) P(Avance, 0, 0) P(ValeurRecherche, 0, 0) P(BalayageActif, 0, 0) \
    P(OngletDynamique, 0, 0) P(MultiFeuille, 0, 0) P(FeuilleEnCours, 0, 0) P(NbFeuille, 0, 0) \
    P(NomFeuille, 0, 0) P(ModeTransparence, 0, 0) P(FenEditionMode, 0, 0) P(FenEditionAutorisee, 0, 0) \
    P(RetourALaLigneAuto, 0, 0) P(AutoriseMasquageActionBar, 0, 0) P(TauxParallaxeHauteur, 0, 0) \
    P(TauxParallaxeY, 0, 0) P(BoutonSuppression, 0, 0) P(ScreenCastAutorise, 0, 0) P(ScreenCastEnCours, 0, 0) \
    P(ValeurParEtoile, 0, 0) P(CouleurTexteAutomatique, 0, 0) P(OriginePointDePassage, 0, 0) \
    P(LargeurMaxBouton, 0, 0) P(VisibleEnExportEtImpression, 0, 0) P(LargeurImageDossier, 0, 0) \
    P(ImageModeDossier, 0, 0) P(CouleurTitre, 0, 0) P(FenetreDetailLigne, 0, 0) P(RetraitDetailLigne, 0, 0) \
    P(BalayageVertical, 0, 0) P(RendezVousContinu, 0, 0) P(CouleurBarreSysteme, 0, 0) P(ZoomAuDoigt, 0, 0) \
    P(LongueurSelection, 0, 0) P(AffichageCaracteresControle, 0, 0) P(CouleurTexteIndication, 0, 0) \
    P(SensSelection, 0, 0) P(SurEntete, 0, 0) P(RetraitHaut, 0, 0) P(RetraitBas, 0, 0) \
    P(SelectionEnAffichage, 0, 0) P(Selection, 0, 0) P(CouleurFondTitre, 0, 0) P(RegleVisible, 0, 0) \
    P(CheminFichier, 0, 0) P(QuadrillageVisible, 0, 0) P(MiseEnPage, 0, 0) P(ModeAffichage, 0, 0) \
    P(Disposition, 0, 0) P(AncrageAuContenu, 0, 0) P(SynchroNQSQL, 0, 0) P(MargeInterCellules, 0, 0) \
    P(LiaisonsDetailLigne, 0, 0) P(EditionHTML, 0, 0) P(VoletNavigationVisible, 0, 0) P(RechercheFaa, 0, 0) \
    P(ModeManipulation, 0, 0) P(InterdictionPDF, 0, 0) P(ModeAffichageAutoAuChargement, 0, 0) \
    P(NbPageAccessible, 0, 0) P(NumeroPageAffichee, 0, 0) P(DecalageVolet, 0, 0) P(ImageType, 0, 0) \
    P(VoletVisible, 0, 0) P(AffichageSignets, 0, 0) P(JetonActif, 0, 0) P(JetonListeSeparateur, 0, 0) \
    P(JetonAutoriseDoublon, 0, 0) P(Jeton, 0, 0) P(Ruban, 0, 0) P(JetonSupprimable, 0, 0) \
    P(JetonSaisieEnCours, 0, 0) P(Replie, 0, 0) P(CouleurCaracteresControle, 0, 0) P(Commentaire, 0, 0) \
    P(PoliceTailleMin, 0, 0) P(HauteurDeroulee, 0, 0) P(PortionAffichee, 0, 0) P(CopieEcranAutorisee, 0, 0)
// clang-format on
