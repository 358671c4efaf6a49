// The chart control's interfaces and their aggregate (CIChampGraphe).
// IChampGrapheBaseCommun is IChampImage followed, on the same first
// interface pointer and from slot 220, by the chart slots below (settings
// of the parameter blocks, texts, series); IChampGraphe adds SetName at
// 460. Other modules call them by position: the order is fixed, reserved
// slots keep their places.
//
// Like the image control's, the aggregate holds only the back pointer to
// its control and shares the control's count. The image slots answer as the
// image control's aggregate does, except the animation ones (a chart has no
// frames to animate: they do nothing and answer 0).
#pragma once
#include <cstdint>

#include "gui/controles/CIChampImage.h"

// Lets callers read and change a chart control by position in one long virtual table, without
// needing the control's own class. A call enters through the abstract interfaces, lands in the
// concrete aggregate and reaches the control through the back pointer. Most settings come as a
// setter and a getter. Texts set before a chart is bound are kept and pushed once there is one.
// Series travel as raw buffers, and a buffer that is read out has to be handed back through its
// own slot. The declarations at the end keep the template code from being generated in each file
// that includes this header.
class CChampGraphe;
// Only the name is known here, so a caller with just this header can hold a pointer to the buffer
// but cannot read it or destroy it properly. That fits the LibereSeries slot, which takes the
// buffer back.
class CSimpleBuffer;

// This declaration order is what numbers the slots: 240 entries, from 220 to 459. An entry
// inserted, removed or moved here still compiles, but shifts each slot after it for modules
// already built. Swapping SetPasX and SetPasY, for instance, would make slot 238 change the Y step
// with no error anywhere. Setters take flags as int while getters return bool, so a caller must
// read a getter's result as a bool and not as a full int.
class IChampGrapheBaseCommun : public IChampImage {
public:
    // In the text slots from here to 233 the setter has the even number and the getter the next
    // one. The text index is the distance from 220 halved: the title is (220 - 220) / 2 = 0 and
    // SetBulleNuage is (232 - 220) / 2 = 6.
    virtual void SetTitre(const wchar_t* psz) = 0;  // 220
    // The text getters return a bare pointer and no chart slot exists to free it, unlike the
    // series buffer. A caller must not free or modify the text.
    virtual const wchar_t* pcszGetTitre() = 0;  // 221
    virtual void SetTitreAxeX(const wchar_t* psz) = 0;  // 222
    virtual const wchar_t* pcszGetTitreAxeX() = 0;  // 223
    virtual void SetTitreAxeY(const wchar_t* psz) = 0;  // 224
    virtual const wchar_t* pcszGetTitreAxeY() = 0;  // 225
    virtual void SetBulle(const wchar_t* psz) = 0;  // 226
    virtual const wchar_t* pcszGetBulle() = 0;  // 227
    virtual void SetBulleSecteur(const wchar_t* psz) = 0;  // 228
    virtual const wchar_t* pcszGetBulleSecteur() = 0;  // 229
    virtual void SetBulleBoursier(const wchar_t* psz) = 0;  // 230
    virtual const wchar_t* pcszGetBulleBoursier() = 0;  // 231
    virtual void SetBulleNuage(const wchar_t* psz) = 0;  // 232
    virtual const wchar_t* pcszGetBulleNuage() = 0;  // 233
    // The value and percentage masks continue the same slot pattern but lie outside the group of
    // texts 0 to 6, which ends at slot 233.
    virtual void SetMasqueValeur(const wchar_t* psz) = 0;  // 234
    virtual const wchar_t* pcszGetMasqueValeur() = 0;  // 235
    virtual void SetMasquePourcentage(const wchar_t* psz) = 0;  // 236
    virtual const wchar_t* pcszGetMasquePourcentage() = 0;  // 237
    // The X and Y settings are interleaved: both steps come first, then the two X bounds, then the
    // two Y bounds. The Z group at 416 to 421 is laid out differently, with its step directly
    // followed by its own bounds, so offsets cannot be carried from one group to the other.
    virtual void SetPasX(double d) = 0;  // 238
    virtual double dGetPasX() = 0;  // 239
    virtual void SetPasY(double d) = 0;  // 240
    virtual double dGetPasY() = 0;  // 241
    // Each bound has its own call, so a range changes in two steps. Moving 0..10 to 20..30 with
    // the minimum first passes through 20..10; with the maximum first it passes through 0..30 and
    // stays ordered.
    virtual void SetOrigineXMin(double d) = 0;  // 242
    virtual double dGetOrigineXMin() = 0;  // 243
    virtual void SetOrigineXMax(double d) = 0;  // 244
    virtual double dGetOrigineXMax() = 0;  // 245
    virtual void SetOrigineYMin(double d) = 0;  // 246
    virtual double dGetOrigineYMin() = 0;  // 247
    virtual void SetOrigineYMax(double d) = 0;  // 248
    virtual double dGetOrigineYMax() = 0;  // 249
    virtual void SetQuadrillageX(int b) = 0;  // 250
    virtual bool bGetQuadrillageX() = 0;  // 251
    virtual void SetQuadrillageY(int b) = 0;  // 252
    virtual bool bGetQuadrillageY() = 0;  // 253
    virtual void SetTypeGraphe(int n) = 0;  // 254
    virtual int eGetTypeGraphe() = 0;  // 255
    virtual void SetPosTitre(int n) = 0;  // 256
    virtual int eGetPosTitre() = 0;  // 257
    virtual void SetPosLegende(int n) = 0;  // 258
    virtual int eGetPosLegende() = 0;  // 259
    virtual void SetProfondeur(int n) = 0;  // 260
    virtual int nGetProfondeur() = 0;  // 261
    virtual void SetDegrade(int b) = 0;  // 262
    virtual bool bGetDegrade() = 0;  // 263
    virtual void SetAxeXHorizontal(int b) = 0;  // 264
    virtual bool bGetAxeXHorizontal() = 0;  // 265
    virtual void SetAxeHDroite(int b) = 0;  // 266
    virtual bool bGetAxeHDroite() = 0;  // 267
    virtual void SetAxeVHaut(int b) = 0;  // 268
    virtual bool bGetAxeVHaut() = 0;  // 269
    virtual void SetMenu(int b) = 0;  // 270
    virtual bool bGetMenu() = 0;  // 271
    virtual void SetBulleActive(int b) = 0;  // 272
    virtual bool bGetBulleActive() = 0;  // 273
    virtual void SetLogarithmique(int b) = 0;  // 274
    virtual bool bGetLogarithmique() = 0;  // 275
    virtual void SetEspacement(int n) = 0;  // 276
    virtual int nGetEspacement() = 0;  // 277
    virtual void SetTaillePt(int n) = 0;  // 278
    virtual int nGetTaillePt() = 0;  // 279
    virtual void SetLigne(int b) = 0;  // 280
    virtual bool bGetLigne() = 0;  // 281
    virtual void SetSpline(int b) = 0;  // 282
    virtual bool bGetSpline() = 0;  // 283
    virtual void SetAngle(double d) = 0;  // 284
    virtual double dGetAngle() = 0;  // 285
    virtual void SetBlancTournant(int b) = 0;  // 286
    virtual bool bGetBlancTournant() = 0;  // 287
    virtual void SetPaletteCouleur(int n) = 0;  // 288
    virtual int nGetPaletteCouleur() = 0;  // 289
    virtual void Set3DXRotation(double d) = 0;  // 290
    virtual double dGet3DXRotation() = 0;  // 291
    virtual void Set3DXElevation(double d) = 0;  // 292
    virtual double dGet3DXElevation() = 0;  // 293
    virtual void Set3DXDistance(double d) = 0;  // 294
    virtual double dGet3DXDistance() = 0;  // 295
    virtual void Set3DXAutoZoom(int b) = 0;  // 296
    virtual bool bGet3DXAutoZoom() = 0;  // 297
    // The parameter is a single byte, so only 0 to 255 can be passed. A wider value is cut to its
    // low eight bits at the call: 300 arrives as 300 - 256 = 44.
    virtual void Set3DXAlpha(uint8_t by) = 0;  // 298
    virtual uint8_t byGet3DXAlpha() = 0;  // 299
    // The two light values are float, while the rotation, elevation and distance are double. A
    // value such as 0.1 set here and read back does not compare equal to the double 0.1.
    virtual void Set3DX_LightX(float f) = 0;  // 300
    virtual float fGet3DX_LightX() = 0;  // 301
    virtual void Set3DX_LightY(float f) = 0;  // 302
    virtual float fGet3DX_LightY() = 0;  // 303
    virtual void Set3DXTypeAnimation(int n) = 0;  // 304
    virtual int nGet3DXTypeAnimation() = 0;  // 305
    virtual void Set3DXLegendeSuperpose(int b) = 0;  // 306
    virtual bool bGet3DXLegendeSuperpose() = 0;  // 307
    virtual void Set3DXCouleurPlanX(uint32_t cl) = 0;  // 308
    // Despite the b prefix, this returns a full 32-bit colour, as do the Y and Z getters. Reading
    // it as a bool would reduce any nonzero colour to 1.
    virtual uint32_t bGet3DXCouleurPlanX() = 0;  // 309
    virtual void Set3DXCouleurPlanY(uint32_t cl) = 0;  // 310
    virtual uint32_t bGet3DXCouleurPlanY() = 0;  // 311
    virtual void Set3DXCouleurPlanZ(uint32_t cl) = 0;  // 312
    virtual uint32_t bGet3DXCouleurPlanZ() = 0;  // 313
    // This slot and the next take nothing and return nothing; they hold positions 314 and 315.
    // Without them SetSeriesTitre would move from 316 to 314 and everything after it would shift
    // by two.
    virtual void SetSeries_ERREUR() = 0;  // 314
    virtual void clGetSerie_ERREUR() = 0;  // 315
    virtual void SetSeriesTitre(const wchar_t* psz) = 0;  // 316
    virtual const wchar_t* pcszGetSeriesTitre() = 0;  // 317
    // SetStyle and GetStyle have neither a parameter nor a result, so no style value can pass
    // through this pair.
    virtual void SetStyle() = 0;  // 318
    virtual void GetStyle() = 0;  // 319
    virtual void Redessine() = 0;  // 320
    // The block is described only by an address and a size, and the compiler checks nothing about
    // its layout. The bool result is the only sign of a refusal, so callers need to test it.
    virtual bool SetSeries(const void* pBuffer, uint32_t nTaille) = 0;  // 321
    // The caller receives a buffer it must give back through LibereSeries, once for each buffer
    // obtained. Freeing it directly would also be wrong across modules, which may not share the
    // same heap.
    virtual CSimpleBuffer* pclGetSeries() = 0;  // 322
    virtual void LibereSeries(CSimpleBuffer* pclBuffer) = 0;  // 323
    // One pair of slots serves a whole set of flags, chosen by eComplement. A further flag of this
    // kind can be added as a new value of the selector without touching the table.
    // SetCouleurElement does the same for colours.
    virtual void SetComplement(int eComplement, int b) = 0;  // 324
    virtual bool bGetComplement(int eComplement) = 0;  // 325
    // This lone slot breaks the even-setter pattern: from 327 to 374 setters have odd numbers and
    // getters even ones. The three rectangle slots at 375 to 377 restore the earlier parity from
    // 378.
    virtual void NotificationImport() = 0;  // 326
    virtual void SetCouleurElement(int eElement, uint32_t cl) = 0;  // 327
    virtual uint32_t clGetCouleurElement(int eElement) = 0;  // 328
    virtual void SetPersistance(int b) = 0;  // 329
    virtual bool bGetPersistance() = 0;  // 330
    virtual void SetAntialias(int b) = 0;  // 331
    virtual bool bGetAntialias() = 0;  // 332
    virtual void SetEspaceRangeSliderHorizontal(int n) = 0;  // 333
    virtual int nGetEspaceRangeSliderHorizontal() = 0;  // 334
    virtual void SetEspaceRangeSliderVertical(int n) = 0;  // 335
    virtual int nGetEspaceRangeSliderVertical() = 0;  // 336
    virtual void SetPositionnementManuel(int b) = 0;  // 337
    virtual bool bGetPositionnementManuel() = 0;  // 338
    // The margins go top, bottom, left, right, while the title and legend positions that follow go
    // top, left, bottom, right. Neither is the left, top, right, bottom order of a RECT, so the
    // values cannot be copied across by index.
    virtual void SetMargeHaut(int n) = 0;  // 339
    virtual int nGetMargeHaut() = 0;  // 340
    virtual void SetMargeBas(int n) = 0;  // 341
    virtual int nGetMargeBas() = 0;  // 342
    virtual void SetMargeGauche(int n) = 0;  // 343
    virtual int nGetMargeGauche() = 0;  // 344
    virtual void SetMargeDroite(int n) = 0;  // 345
    virtual int nGetMargeDroite() = 0;  // 346
    virtual void SetTopTitre(int n) = 0;  // 347
    virtual int nGetTopTitre() = 0;  // 348
    virtual void SetLeftTitre(int n) = 0;  // 349
    virtual int nGetLeftTitre() = 0;  // 350
    virtual void SetBottomTitre(int n) = 0;  // 351
    virtual int nGetBottomTitre() = 0;  // 352
    virtual void SetRightTitre(int n) = 0;  // 353
    virtual int nGetRightTitre() = 0;  // 354
    // The legend repeats the title's order eight slots further on: SetTopTitre is 347 and
    // SetTopLegende 347 + 8 = 355, SetRightTitre is 353 and SetRightLegende 361.
    virtual void SetTopLegende(int n) = 0;  // 355
    virtual int nGetTopLegende() = 0;  // 356
    virtual void SetLeftLegende(int n) = 0;  // 357
    virtual int nGetLeftLegende() = 0;  // 358
    virtual void SetBottomLegende(int n) = 0;  // 359
    virtual int nGetBottomLegende() = 0;  // 360
    virtual void SetRightLegende(int n) = 0;  // 361
    virtual int nGetRightLegende() = 0;  // 362
    virtual void SetHauteurRef(int n) = 0;  // 363
    virtual int nGetHauteurRef() = 0;  // 364
    virtual void SetLargeurRef(int n) = 0;  // 365
    virtual int nGetLargeurRef() = 0;  // 366
    virtual void SetStoppeSurGraduationX(int b) = 0;  // 367
    virtual bool bGetStoppeSurGraduationX() = 0;  // 368
    virtual void SetPourcentageTrou(int n) = 0;  // 369
    virtual int nGetPourcentageTrou() = 0;  // 370
    virtual void SetCouleurBordureAuto(int b) = 0;  // 371
    virtual bool bGetCouleurBordureAuto() = 0;  // 372
    virtual void SetDessinValeurNulle(int n) = 0;  // 373
    virtual int eGetDessinValeurNulle() = 0;  // 374
    // The caller supplies the RECT to be filled. The slot returns void, so it has no result to
    // report failure with. By Win32 convention right and bottom are exclusive: left 10 and right
    // 110 give a width of 100.
    virtual void GetRectGraphe(RECT* prc) = 0;  // 375
    virtual void GetRectLegende(RECT* prc) = 0;  // 376
    virtual void GetRectTitre(RECT* prc) = 0;  // 377
    virtual void SetDegradeHorizontal(int b) = 0;  // 378
    virtual bool bGetDegradeHorizontal() = 0;  // 379
    virtual void SetEchelleTemporelle(int b) = 0;  // 380
    virtual bool bGetEchelleTemporelle() = 0;  // 381
    virtual void SetPhong(int b) = 0;  // 382
    virtual bool bGetPhong() = 0;  // 383
    virtual void SetPourcentageBiseau(int n) = 0;  // 384
    virtual int nGetPourcentageBiseau() = 0;  // 385
    virtual void SetOrientationGraduationsX(int n) = 0;  // 386
    virtual int eGetOrientationGraduationsX() = 0;  // 387
    virtual void SetOrientationGraduationsY(int n) = 0;  // 388
    virtual int eGetOrientationGraduationsY() = 0;  // 389
    virtual void SetMasqueGraduations(const wchar_t* psz) = 0;  // 390
    virtual const wchar_t* pcszGetMasqueGraduations() = 0;  // 391
    virtual void SetExcentrageGlobal(int n) = 0;  // 392
    virtual int nGetExcentrageGlobal() = 0;  // 393
    virtual void SetTailleLegendeAuto(int b) = 0;  // 394
    // This getter and bLegendeBordArrondi have no Get in their names, unlike the other chart
    // getters. The overrides must keep these exact names to fill slots 395 and 397.
    virtual bool bTailleLegendeAuto() = 0;  // 395
    virtual void SetLegendeBordArrondi(int b) = 0;  // 396
    virtual bool bLegendeBordArrondi() = 0;  // 397
    virtual void SetAlgoGrapheBulle(int n) = 0;  // 398
    virtual int eGetAlgoGrapheBulle() = 0;  // 399
    virtual void SetEchelleTailleBulle(int n) = 0;  // 400
    virtual int nGetEchelleTailleBulle() = 0;  // 401
    virtual void SetUneInstanceParLigne(int b) = 0;  // 402
    virtual bool bGetUneInstanceParLigne() = 0;  // 403
    virtual void SetAutoriseChevauchementEtiquettes(int b) = 0;  // 404
    virtual bool bGetAutoriseChevauchementEtiquettes() = 0;  // 405
    virtual void SetEtiquettesSecteurExterieures(int b) = 0;  // 406
    virtual bool bGetEtiquettesSecteurExterieures() = 0;  // 407
    virtual void SetLargeurEmbout(int n) = 0;  // 408
    virtual int nGetLargeurEmbout() = 0;  // 409
    virtual void SetHauteurEmbout(int n) = 0;  // 410
    virtual int nGetHauteurEmbout() = 0;  // 411
    virtual void SetPremiereValeurNonDessinee(int b) = 0;  // 412
    virtual bool bGetPremiereValeurNonDessinee() = 0;  // 413
    virtual void SetAlgoEntonnoir(int n) = 0;  // 414
    virtual int eGetAlgoEntonnoir() = 0;  // 415
    virtual void SetPasZ(double d) = 0;  // 416
    virtual double dGetPasZ() = 0;  // 417
    virtual void SetOrigineZMin(double d) = 0;  // 418
    virtual double dGetOrigineZMin() = 0;  // 419
    virtual void SetOrigineZMax(double d) = 0;  // 420
    virtual double dGetOrigineZMax() = 0;  // 421
    virtual void SetRotationX(double d) = 0;  // 422
    virtual double dGetRotationX() = 0;  // 423
    virtual void SetRotationY(double d) = 0;  // 424
    virtual double dGetRotationY() = 0;  // 425
    virtual void SetRotationZ(double d) = 0;  // 426
    virtual double dGetRotationZ() = 0;  // 427
    // The three plane grids take a number and return an int, unlike SetQuadrillageX and
    // SetQuadrillageY, which are flags. Passing true here selects value 1 and nothing else.
    virtual void SetQuadrillageXY(int n) = 0;  // 428
    virtual int nGetQuadrillageXY() = 0;  // 429
    virtual void SetQuadrillageXZ(int n) = 0;  // 430
    virtual int nGetQuadrillageXZ() = 0;  // 431
    virtual void SetQuadrillageYZ(int n) = 0;  // 432
    virtual int nGetQuadrillageYZ() = 0;  // 433
    virtual void SetRepereDirect(int b) = 0;  // 434
    virtual bool bGetRepereDirect() = 0;  // 435
    virtual void SetMaillageSurface(int b) = 0;  // 436
    virtual bool bGetMaillageSurface() = 0;  // 437
    virtual void SetRotationSouris(int b) = 0;  // 438
    virtual bool bGetRotationSouris() = 0;  // 439
    // From here to slot 445 the getter comes before its setter, the reverse of the other pairs.
    // Code that works out a setter's slot from the usual order would call the getter instead.
    virtual bool bGetAnimation() = 0;  // 440
    virtual void SetAnimation(int b) = 0;  // 441
    virtual bool bGetAvecMire() = 0;  // 442
    virtual void SetAvecMire(int b) = 0;  // 443
    virtual bool bGetMireMultiple() = 0;  // 444
    virtual void SetMireMultiple(int b) = 0;  // 445
    // Numbered like an enumeration and read back as an int, unlike the plain flag of
    // SetRepereDirect. More than two values can pass through it, so it must not be narrowed to a
    // bool.
    virtual void SetRepereOrthonorme(int n) = 0;  // 446
    virtual int eGetRepereOrthonorme() = 0;  // 447
    virtual void SetModeProjectionNuage3D(int n) = 0;  // 448
    virtual int eGetModeProjectionNuage3D() = 0;  // 449
    virtual void SetNbNiveauEchelleTemporelle(int n) = 0;  // 450
    virtual int nGetNbNiveauEchelleTemporelle() = 0;  // 451
    // The value is unsigned and 32 bits wide, not a flag. A negative argument converts silently:
    // -1 becomes 4294967295.
    virtual void SetTempsReel(uint32_t n) = 0;  // 452
    virtual uint32_t nGetTempsReel() = 0;  // 453
    virtual void SetModeAffichageEchelleTemporelle(int n) = 0;  // 454
    virtual int eGetModeAffichageEchelleTemporelle() = 0;  // 455
    virtual void SetTypeAxeSecondaire(int n) = 0;  // 456
    virtual int eGetTypeAxeSecondaire() = 0;  // 457
    // These two entries fill slots 458 and 459. They must stay last in this interface, since the
    // first slot added by IChampGraphe is 220 + 240 = 460.
    virtual void __EMPTY_METHOD_CGB039() = 0;  // 458
    virtual void __EMPTY_METHOD_CGB040() = 0;  // 459

protected:
    // The destructor is protected, so code holding only this interface cannot delete the object
    // through it. Lifetime goes through the reference count instead.
    ~IChampGrapheBaseCommun() = default;
};

// Extends the common chart table at its end, which leaves slots 0 to 459 where they are. This is
// also the interface given to the templates below, so the whole table stays on a single chain of
// interfaces.
class IChampGraphe : public IChampGrapheBaseCommun {
public:
    // Renames the control and its chart. The aggregate's object-with-code
    // forwarder of the same name answers this slot too.
    virtual void SetName(const wchar_t* psz) = 0;  // 460

protected:
    ~IChampGraphe() = default;
};

// The concrete class behind the table. Each override is matched by name and signature, so the
// order of declarations in this class has no effect on slot numbers; only the interfaces decide
// them. The override keyword catches a changed signature at compile time, but it cannot catch an
// interface whose entries were reordered.
class CIChampGraphe : public CIChampImageT<IChampGraphe> {
public:
    // Explicit, so a control pointer is never turned silently into an aggregate. The control has
    // to outlive the aggregate, which reaches everything through it.
    explicit CIChampGraphe(CChampGraphe* pclGraphe);
    // Frees the aggregate only.
    ~CIChampGraphe() override;

    // Gives the back pointer with the chart control's own type. It is const, yet returns a
    // non-const pointer, so a const aggregate still allows changes to the control.
    CChampGraphe* pclGetGraphe() const;

    // ---- Image slots (135..219): the image control's aggregate's, except
    // the frame animation, which a chart does not have ----
    uint32_t dwGetDureeImage() override { return 0; }
    // The argument is dropped. After SetDureeImage(50), dwGetDureeImage still returns 0, so
    // callers must not expect a value to survive the round trip. The same holds for the other
    // frame animation pairs, which are separate from the working SetAnimation flag at slot 441.
    void SetDureeImage(uint32_t) override {}
    bool bAnimationCyclique() override { return false; }
    void SetAnimationCyclique(int) override {}
    bool bInverseSensAnimation() override { return false; }
    void SetInverseSensAnimation(int) override {}
    bool bAnimationAllerRetour() override { return false; }
    void SetAnimationAllerRetour(int) override {}
    void ChangeTypeAnimation(int) override {}

    // ---- Chart slots (220..459) ----
    // Texts 0 to 6 (title, axis titles, four tooltip masks): stored, pushed
    // when a chart is bound; the getters pull first.
    void SetTitre(const wchar_t* psz) override;
    const wchar_t* pcszGetTitre() override;
    void SetTitreAxeX(const wchar_t* psz) override;
    const wchar_t* pcszGetTitreAxeX() override;
    void SetTitreAxeY(const wchar_t* psz) override;
    const wchar_t* pcszGetTitreAxeY() override;
    void SetBulle(const wchar_t* psz) override;
    const wchar_t* pcszGetBulle() override;
    void SetBulleSecteur(const wchar_t* psz) override;
    const wchar_t* pcszGetBulleSecteur() override;
    void SetBulleBoursier(const wchar_t* psz) override;
    const wchar_t* pcszGetBulleBoursier() override;
    void SetBulleNuage(const wchar_t* psz) override;
    const wchar_t* pcszGetBulleNuage() override;
    void SetMasqueValeur(const wchar_t* psz) override;
    const wchar_t* pcszGetMasqueValeur() override;
    void SetMasquePourcentage(const wchar_t* psz) override;
    const wchar_t* pcszGetMasquePourcentage() override;
    void SetPasX(double d) override;
    double dGetPasX() override;
    void SetPasY(double d) override;
    double dGetPasY() override;
    void SetOrigineXMin(double d) override;
    double dGetOrigineXMin() override;
    void SetOrigineXMax(double d) override;
    double dGetOrigineXMax() override;
    void SetOrigineYMin(double d) override;
    double dGetOrigineYMin() override;
    void SetOrigineYMax(double d) override;
    double dGetOrigineYMax() override;
    void SetQuadrillageX(int b) override;
    bool bGetQuadrillageX() override;
    void SetQuadrillageY(int b) override;
    bool bGetQuadrillageY() override;
    void SetTypeGraphe(int n) override;
    // The kind and the depth as last stored (no pull).
    int eGetTypeGraphe() override;
    void SetPosTitre(int n) override;
    int eGetPosTitre() override;
    void SetPosLegende(int n) override;
    int eGetPosLegende() override;
    void SetProfondeur(int n) override;
    // Returns the stored depth without asking the chart, like eGetTypeGraphe above. A depth
    // changed by the chart itself would not show up here.
    int nGetProfondeur() override;
    void SetDegrade(int b) override;
    bool bGetDegrade() override;
    void SetAxeXHorizontal(int b) override;
    bool bGetAxeXHorizontal() override;
    void SetAxeHDroite(int b) override;
    bool bGetAxeHDroite() override;
    void SetAxeVHaut(int b) override;
    bool bGetAxeVHaut() override;
    // Stores 1 or 0; true only for 1 (the default 2 reads as false).
    void SetMenu(int b) override;
    // Three stored states collapse into two answers: 1 gives true, while 0 and the default 2 both
    // give false. Reading the flag and writing it back therefore is not neutral: a default 2 reads
    // as false, and SetMenu(0) then stores 0.
    bool bGetMenu() override;
    void SetBulleActive(int b) override;
    bool bGetBulleActive() override;
    void SetLogarithmique(int b) override;
    bool bGetLogarithmique() override;
    void SetEspacement(int n) override;
    int nGetEspacement() override;
    void SetTaillePt(int n) override;
    int nGetTaillePt() override;
    void SetLigne(int b) override;
    bool bGetLigne() override;
    void SetSpline(int b) override;
    bool bGetSpline() override;
    void SetAngle(double d) override;
    double dGetAngle() override;
    void SetBlancTournant(int b) override;
    bool bGetBlancTournant() override;
    void SetPaletteCouleur(int n) override;
    int nGetPaletteCouleur() override;
    void Set3DXRotation(double d) override;
    double dGet3DXRotation() override;
    void Set3DXElevation(double d) override;
    double dGet3DXElevation() override;
    void Set3DXDistance(double d) override;
    double dGet3DXDistance() override;
    void Set3DXAutoZoom(int b) override;
    bool bGet3DXAutoZoom() override;
    void Set3DXAlpha(uint8_t by) override;
    uint8_t byGet3DXAlpha() override;
    void Set3DX_LightX(float f) override;
    float fGet3DX_LightX() override;
    void Set3DX_LightY(float f) override;
    float fGet3DX_LightY() override;
    void Set3DXTypeAnimation(int n) override;
    int nGet3DXTypeAnimation() override;
    void Set3DXLegendeSuperpose(int b) override;
    bool bGet3DXLegendeSuperpose() override;
    void Set3DXCouleurPlanX(uint32_t cl) override;
    // The plane colours, whatever the names say.
    uint32_t bGet3DXCouleurPlanX() override;
    void Set3DXCouleurPlanY(uint32_t cl) override;
    uint32_t bGet3DXCouleurPlanY() override;
    void Set3DXCouleurPlanZ(uint32_t cl) override;
    uint32_t bGet3DXCouleurPlanZ() override;
    // Reserved: nothing.
    void SetSeries_ERREUR() override {}
    // The body stays inline and empty because the slot is pure in the interface: without an
    // override the class would be abstract and could not be created.
    void clGetSerie_ERREUR() override {}
    void SetSeriesTitre(const wchar_t* psz) override;
    const wchar_t* pcszGetSeriesTitre() override;
    void SetStyle() override;
    void GetStyle() override;
    void Redessine() override;
    // The series buffer: false when refused (no error leaves the slot); the
    // buffer of pclGetSeries is freed by LibereSeries.
    bool SetSeries(const void* pBuffer, uint32_t nTaille) override;
    CSimpleBuffer* pclGetSeries() override;
    // Takes back a buffer that came from pclGetSeries. The pointer must not be used after this
    // call, nor passed a second time.
    void LibereSeries(CSimpleBuffer* pclBuffer) override;
    void SetComplement(int eComplement, int b) override;
    bool bGetComplement(int eComplement) override;
    void NotificationImport() override;
    void SetCouleurElement(int eElement, uint32_t cl) override;
    uint32_t clGetCouleurElement(int eElement) override;
    void SetPersistance(int b) override;
    bool bGetPersistance() override;
    void SetAntialias(int b) override;
    bool bGetAntialias() override;
    void SetEspaceRangeSliderHorizontal(int n) override;
    int nGetEspaceRangeSliderHorizontal() override;
    void SetEspaceRangeSliderVertical(int n) override;
    int nGetEspaceRangeSliderVertical() override;
    void SetPositionnementManuel(int b) override;
    bool bGetPositionnementManuel() override;
    void SetMargeHaut(int n) override;
    int nGetMargeHaut() override;
    void SetMargeBas(int n) override;
    int nGetMargeBas() override;
    void SetMargeGauche(int n) override;
    int nGetMargeGauche() override;
    void SetMargeDroite(int n) override;
    int nGetMargeDroite() override;
    void SetTopTitre(int n) override;
    int nGetTopTitre() override;
    void SetLeftTitre(int n) override;
    int nGetLeftTitre() override;
    void SetBottomTitre(int n) override;
    int nGetBottomTitre() override;
    void SetRightTitre(int n) override;
    int nGetRightTitre() override;
    void SetTopLegende(int n) override;
    int nGetTopLegende() override;
    void SetLeftLegende(int n) override;
    int nGetLeftLegende() override;
    void SetBottomLegende(int n) override;
    int nGetBottomLegende() override;
    void SetRightLegende(int n) override;
    int nGetRightLegende() override;
    void SetHauteurRef(int n) override;
    int nGetHauteurRef() override;
    void SetLargeurRef(int n) override;
    int nGetLargeurRef() override;
    void SetStoppeSurGraduationX(int b) override;
    bool bGetStoppeSurGraduationX() override;
    void SetPourcentageTrou(int n) override;
    int nGetPourcentageTrou() override;
    void SetCouleurBordureAuto(int b) override;
    bool bGetCouleurBordureAuto() override;
    void SetDessinValeurNulle(int n) override;
    int eGetDessinValeurNulle() override;
    void GetRectGraphe(RECT* prc) override;
    void GetRectLegende(RECT* prc) override;
    void GetRectTitre(RECT* prc) override;
    void SetDegradeHorizontal(int b) override;
    bool bGetDegradeHorizontal() override;
    void SetEchelleTemporelle(int b) override;
    bool bGetEchelleTemporelle() override;
    void SetPhong(int b) override;
    bool bGetPhong() override;
    void SetPourcentageBiseau(int n) override;
    int nGetPourcentageBiseau() override;
    void SetOrientationGraduationsX(int n) override;
    int eGetOrientationGraduationsX() override;
    void SetOrientationGraduationsY(int n) override;
    int eGetOrientationGraduationsY() override;
    void SetMasqueGraduations(const wchar_t* psz) override;
    const wchar_t* pcszGetMasqueGraduations() override;
    void SetExcentrageGlobal(int n) override;
    int nGetExcentrageGlobal() override;
    void SetTailleLegendeAuto(int b) override;
    bool bTailleLegendeAuto() override;
    void SetLegendeBordArrondi(int b) override;
    bool bLegendeBordArrondi() override;
    void SetAlgoGrapheBulle(int n) override;
    int eGetAlgoGrapheBulle() override;
    void SetEchelleTailleBulle(int n) override;
    int nGetEchelleTailleBulle() override;
    void SetUneInstanceParLigne(int b) override;
    bool bGetUneInstanceParLigne() override;
    void SetAutoriseChevauchementEtiquettes(int b) override;
    bool bGetAutoriseChevauchementEtiquettes() override;
    void SetEtiquettesSecteurExterieures(int b) override;
    bool bGetEtiquettesSecteurExterieures() override;
    void SetLargeurEmbout(int n) override;
    int nGetLargeurEmbout() override;
    void SetHauteurEmbout(int n) override;
    int nGetHauteurEmbout() override;
    void SetPremiereValeurNonDessinee(int b) override;
    bool bGetPremiereValeurNonDessinee() override;
    void SetAlgoEntonnoir(int n) override;
    int eGetAlgoEntonnoir() override;
    void SetPasZ(double d) override;
    double dGetPasZ() override;
    void SetOrigineZMin(double d) override;
    double dGetOrigineZMin() override;
    void SetOrigineZMax(double d) override;
    double dGetOrigineZMax() override;
    void SetRotationX(double d) override;
    double dGetRotationX() override;
    void SetRotationY(double d) override;
    double dGetRotationY() override;
    void SetRotationZ(double d) override;
    double dGetRotationZ() override;
    void SetQuadrillageXY(int n) override;
    int nGetQuadrillageXY() override;
    void SetQuadrillageXZ(int n) override;
    int nGetQuadrillageXZ() override;
    void SetQuadrillageYZ(int n) override;
    int nGetQuadrillageYZ() override;
    void SetRepereDirect(int b) override;
    bool bGetRepereDirect() override;
    void SetMaillageSurface(int b) override;
    bool bGetMaillageSurface() override;
    void SetRotationSouris(int b) override;
    bool bGetRotationSouris() override;
    // The control's three flags, read and written directly, no redraw.
    bool bGetAnimation() override;
    // Writing the flag does not repaint the chart, and the same goes for SetAvecMire and
    // SetMireMultiple. A caller that needs the change on screen at once has to ask for a redraw
    // separately.
    void SetAnimation(int b) override;
    bool bGetAvecMire() override;
    void SetAvecMire(int b) override;
    bool bGetMireMultiple() override;
    void SetMireMultiple(int b) override;
    void SetRepereOrthonorme(int n) override;
    int eGetRepereOrthonorme() override;
    void SetModeProjectionNuage3D(int n) override;
    int eGetModeProjectionNuage3D() override;
    void SetNbNiveauEchelleTemporelle(int n) override;
    int nGetNbNiveauEchelleTemporelle() override;
    void SetTempsReel(uint32_t n) override;
    uint32_t nGetTempsReel() override;
    void SetModeAffichageEchelleTemporelle(int n) override;
    int eGetModeAffichageEchelleTemporelle() override;
    void SetTypeAxeSecondaire(int n) override;
    int eGetTypeAxeSecondaire() override;
    void __EMPTY_METHOD_CGB039() override {}
    void __EMPTY_METHOD_CGB040() override {}

    // Object-with-code slot answered by the chart control itself: the
    // generic interface n (the chart's object for 2, with a reference).
    void* vpiGetInterfaceGenerique(int n) override;
};

// The four extern declarations tell the compiler not to generate the non-inline members of these
// templates here. One source file must hold the matching explicit instantiations, or the link
// fails with unresolved symbols. All four name IChampGraphe, so a change of interface has to be
// made in each of them.
extern template class CIObjetAPCodeOBJTableT<IChampGraphe, CIFenCommunT<IChampGraphe, CChamp>>;
extern template class CIFenCommunT<IChampGraphe, CChamp>;
extern template class CIChampT<IChampGraphe>;
// This is the direct base of CIChampGraphe. Its instantiation is separate from one made for any
// other interface, so the image slots are compiled anew for the chart's table.
extern template class CIChampImageT<IChampGraphe>;
