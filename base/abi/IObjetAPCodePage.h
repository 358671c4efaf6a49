// The objects of the web pages module (component 31) as the groupware walks
// them: pages, their containers, tab controls, tables, loopers, menus and
// controls, and the visitor of a page's objects. The module knows them only
// by the positions of their operations (counted from 0). The pages module's
// interfaces of each kind (IPagePrincipale, IObjetAPCodePageConteneur,
// IChampOngletWeb, IChampTableWeb, IZoneRepetee, IMenuWeb, IChampWeb) extend
// the object-with-code table of a page object, and no two of them give one
// slot two meanings, so one table carries every operation used, each at its
// slot; the KV_OAPP_R fillers keep the positions and are never called.
// The first 55 slots are the object-with-code face every object kind
// shares: a visited object is read through them whatever its kind.
// An object handed out by an operation "with a reference" is released by
// the caller (slot 2); the defaults answer "none".
#pragma once
#include <cstddef>
#include <cstdint>

class CTString;
class IObjetAPCodeOBJ;
class IObjetAPCodeETA;
class IVisiteurObjetAPcode;

// One entry of an object's table of event code (slot 80).
struct STTraitementPage {
    int32_t nEvenement;  // the event number
    int32_t nReserve;    // not read
    int32_t nTypeCode;   // the kind of code: 2 to 5 are code of the application
};
static_assert(sizeof(STTraitementPage) == 12);
static_assert(offsetof(STTraitementPage, nTypeCode) == 8);

// The common web interface of a page object (slot 71): counted like every
// object of the pages module (slots 1 and 2); nothing else of it is used.
class IPageWebCommun {
public:
    virtual void IPageWebCommunReserved0() {}
    virtual void AddRef() {}
    virtual int Release() { return 0; }

protected:
    ~IPageWebCommun() = default;
};

#define KV_OAPP_R(n) virtual void IObjetAPCodePageReserved##n() {}

class IObjetAPCodePage {
public:
    KV_OAPP_R(0)
    // 1: adds a reference.
    virtual void AddRef() {}
    // 2: drops a reference; the count left.
    virtual int Release() { return 0; }
    KV_OAPP_R(3)
    // 4: the object's name (valid while the object is).
    virtual const wchar_t* pszGetName() { return L""; }
    KV_OAPP_R(5) KV_OAPP_R(6) KV_OAPP_R(7) KV_OAPP_R(8) KV_OAPP_R(9) KV_OAPP_R(10)
    // 11: PIGetObjetAPCodeFromName: the object of that name below this
    // one, with a reference for the caller; null when there is none.
    virtual IObjetAPCodePage* PIGetObjetAPCodeFromName(const wchar_t* pszNom, int nFlags) { return nullptr; }
    KV_OAPP_R(12) KV_OAPP_R(13) KV_OAPP_R(14) KV_OAPP_R(15) KV_OAPP_R(16)
    // 17: PIGetObjetAPCodePage: the object's page interface, with a
    // reference for the caller; null for an object without one.
    virtual IObjetAPCodePage* PIGetObjetAPCodePage() { return nullptr; }
    KV_OAPP_R(18)
    // 19: vpclGetObjetAPCodePage: the page object the gate's property read
    // (IPageGate slot 11) takes; null when there is none.
    virtual void* vpclGetObjetAPCodePage() { return nullptr; }
    KV_OAPP_R(20)
    // 21: nGetIDObjet: the type code of an object without page interface.
    virtual int nGetIDObjet() { return 0; }
    KV_OAPP_R(22) KV_OAPP_R(23) KV_OAPP_R(24) KV_OAPP_R(25) KV_OAPP_R(26) KV_OAPP_R(27) KV_OAPP_R(28) KV_OAPP_R(29)
    KV_OAPP_R(30) KV_OAPP_R(31) KV_OAPP_R(32) KV_OAPP_R(33) KV_OAPP_R(34) KV_OAPP_R(35) KV_OAPP_R(36) KV_OAPP_R(37)
    KV_OAPP_R(38)
    // 39: vpiGetParentGpu: the rights parent, with a reference for the
    // caller; null when none; may be the object itself.
    virtual IObjetAPCodePage* vpiGetParentGpu() { return nullptr; }
    // 40: vGetNomTypeEnClair: the object's type in clear words.
    virtual void vGetNomTypeEnClair(CTString* ps) {}
    KV_OAPP_R(41) KV_OAPP_R(42) KV_OAPP_R(43) KV_OAPP_R(44) KV_OAPP_R(45) KV_OAPP_R(46) KV_OAPP_R(47) KV_OAPP_R(48)
    KV_OAPP_R(49) KV_OAPP_R(50) KV_OAPP_R(51) KV_OAPP_R(52) KV_OAPP_R(53)
    // 54: vGetNomTypeEnClairPourLangue: the same in the given language.
    virtual void vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) {}
    KV_OAPP_R(55) KV_OAPP_R(56) KV_OAPP_R(57) KV_OAPP_R(58) KV_OAPP_R(59) KV_OAPP_R(60) KV_OAPP_R(61) KV_OAPP_R(62)
    KV_OAPP_R(63) KV_OAPP_R(64) KV_OAPP_R(65) KV_OAPP_R(66) KV_OAPP_R(67) KV_OAPP_R(68) KV_OAPP_R(69) KV_OAPP_R(70)
    // 71: the common web interface, with a reference for the caller; null
    // when there is none.
    virtual IPageWebCommun* piGetWebCommun() { return nullptr; }
    KV_OAPP_R(72) KV_OAPP_R(73) KV_OAPP_R(74) KV_OAPP_R(75) KV_OAPP_R(76) KV_OAPP_R(77)
    // 78: the object's type code.
    virtual int nGetTypeChamp() { return 0; }
    KV_OAPP_R(79)
    // 80: the object's table of event code (*pnNb entries), owned by the
    // object; null with 0 when it has none.
    virtual const STTraitementPage* pGetTabTraitement(int* pnNb) { if (pnNb) *pnNb = 0; return nullptr; }
    KV_OAPP_R(81) KV_OAPP_R(82) KV_OAPP_R(83) KV_OAPP_R(84)
    // 85: whether the object's state can be changed (0 or 1).
    virtual int nEtatModifiable() { return 1; }
    KV_OAPP_R(86) KV_OAPP_R(87) KV_OAPP_R(88) KV_OAPP_R(89) KV_OAPP_R(90) KV_OAPP_R(91) KV_OAPP_R(92) KV_OAPP_R(93)
    KV_OAPP_R(94) KV_OAPP_R(95)
    // 96: container: the number of its children.
    virtual int nGetNbFils() { return 0; }
    KV_OAPP_R(97)
    // 98: container: child i (from 0), with a reference for the caller;
    // null when it cannot be obtained.
    virtual IObjetAPCodePage* piGetFils(int i) { return nullptr; }
    KV_OAPP_R(99) KV_OAPP_R(100) KV_OAPP_R(101) KV_OAPP_R(102) KV_OAPP_R(103) KV_OAPP_R(104) KV_OAPP_R(105) KV_OAPP_R(106)
    KV_OAPP_R(107)
    // 108: control (IChampWeb): its groups, a comma-separated text.
    virtual const wchar_t* pszGetListeGroupe() { return L""; }
    KV_OAPP_R(109) KV_OAPP_R(110) KV_OAPP_R(111) KV_OAPP_R(112) KV_OAPP_R(113) KV_OAPP_R(114) KV_OAPP_R(115) KV_OAPP_R(116)
    KV_OAPP_R(117) KV_OAPP_R(118) KV_OAPP_R(119) KV_OAPP_R(120) KV_OAPP_R(121) KV_OAPP_R(122) KV_OAPP_R(123) KV_OAPP_R(124)
    KV_OAPP_R(125) KV_OAPP_R(126) KV_OAPP_R(127) KV_OAPP_R(128) KV_OAPP_R(129) KV_OAPP_R(130) KV_OAPP_R(131) KV_OAPP_R(132)
    KV_OAPP_R(133) KV_OAPP_R(134) KV_OAPP_R(135)
    // 136: menu: the sub-menu of entry i, with a reference for the caller;
    // null when the entry has none.
    virtual IObjetAPCodePage* piGetSousMenu(int i) { return nullptr; }
    // 137: menu: the option of entry i, with a reference for the caller;
    // null when the entry has none.
    virtual IObjetAPCodePage* piGetOption(int i) { return nullptr; }
    KV_OAPP_R(138) KV_OAPP_R(139)
    // 140: menu: the number of its entries.
    virtual int nGetNbEntree() { return 0; }
    KV_OAPP_R(141) KV_OAPP_R(142) KV_OAPP_R(143) KV_OAPP_R(144) KV_OAPP_R(145) KV_OAPP_R(146) KV_OAPP_R(147)
    // 148: page: the name of its group of controls i (from 0); null past
    // the last.
    virtual const wchar_t* pszGetGroupe(int i) { return nullptr; }
    // 149: page: whether it has a group of controls of that name.
    virtual bool bGroupeExiste(const wchar_t* pszNom) { return false; }
    KV_OAPP_R(150) KV_OAPP_R(151) KV_OAPP_R(152) KV_OAPP_R(153) KV_OAPP_R(154) KV_OAPP_R(155) KV_OAPP_R(156) KV_OAPP_R(157)
    KV_OAPP_R(158) KV_OAPP_R(159) KV_OAPP_R(160) KV_OAPP_R(161) KV_OAPP_R(162) KV_OAPP_R(163) KV_OAPP_R(164) KV_OAPP_R(165)
    KV_OAPP_R(166) KV_OAPP_R(167) KV_OAPP_R(168) KV_OAPP_R(169) KV_OAPP_R(170) KV_OAPP_R(171)
    // 172: the object's menu, with a reference for the caller; null when
    // it has none.
    virtual IObjetAPCodePage* piGetMenu() { return nullptr; }
    KV_OAPP_R(173) KV_OAPP_R(174) KV_OAPP_R(175) KV_OAPP_R(176) KV_OAPP_R(177) KV_OAPP_R(178)
    // 179: tab control: the number of its panes.
    virtual int nGetNbVolet() { return 0; }
    // 180: tab control: pane i (from 0), with a reference for the caller;
    // null outside the panes.
    virtual IObjetAPCodePage* piGetVolet(int i) { return nullptr; }
    KV_OAPP_R(181) KV_OAPP_R(182) KV_OAPP_R(183) KV_OAPP_R(184) KV_OAPP_R(185) KV_OAPP_R(186) KV_OAPP_R(187) KV_OAPP_R(188)
    KV_OAPP_R(189) KV_OAPP_R(190) KV_OAPP_R(191) KV_OAPP_R(192) KV_OAPP_R(193) KV_OAPP_R(194) KV_OAPP_R(195) KV_OAPP_R(196)
    KV_OAPP_R(197) KV_OAPP_R(198) KV_OAPP_R(199) KV_OAPP_R(200) KV_OAPP_R(201) KV_OAPP_R(202) KV_OAPP_R(203) KV_OAPP_R(204)
    KV_OAPP_R(205) KV_OAPP_R(206) KV_OAPP_R(207) KV_OAPP_R(208) KV_OAPP_R(209) KV_OAPP_R(210) KV_OAPP_R(211)
    // 212: page: offers every object of the page, the page first, to the
    // visitor, honouring its answers (0 go into the object's children, 1
    // skip them, 2 stop the current level); nOption 1. False when the walk
    // could not run.
    virtual bool bParcoursObjet(IVisiteurObjetAPcode* piVisiteur, int nOption) { return false; }
    KV_OAPP_R(213) KV_OAPP_R(214) KV_OAPP_R(215) KV_OAPP_R(216) KV_OAPP_R(217) KV_OAPP_R(218) KV_OAPP_R(219) KV_OAPP_R(220)
    KV_OAPP_R(221) KV_OAPP_R(222) KV_OAPP_R(223) KV_OAPP_R(224) KV_OAPP_R(225) KV_OAPP_R(226) KV_OAPP_R(227) KV_OAPP_R(228)
    KV_OAPP_R(229) KV_OAPP_R(230) KV_OAPP_R(231) KV_OAPP_R(232)
    // 233: table or looper: the number of its columns.
    virtual int nGetNbColonne() { return 0; }
    // 234: table or looper: column i (from 0), with a reference for the
    // caller; null outside the columns.
    virtual IObjetAPCodePage* piGetColonne(int i) { return nullptr; }
    KV_OAPP_R(235) KV_OAPP_R(236) KV_OAPP_R(237) KV_OAPP_R(238) KV_OAPP_R(239) KV_OAPP_R(240) KV_OAPP_R(241) KV_OAPP_R(242)
    KV_OAPP_R(243) KV_OAPP_R(244) KV_OAPP_R(245) KV_OAPP_R(246) KV_OAPP_R(247) KV_OAPP_R(248) KV_OAPP_R(249) KV_OAPP_R(250)
    KV_OAPP_R(251) KV_OAPP_R(252) KV_OAPP_R(253) KV_OAPP_R(254) KV_OAPP_R(255) KV_OAPP_R(256) KV_OAPP_R(257) KV_OAPP_R(258)
    KV_OAPP_R(259) KV_OAPP_R(260) KV_OAPP_R(261) KV_OAPP_R(262) KV_OAPP_R(263) KV_OAPP_R(264) KV_OAPP_R(265) KV_OAPP_R(266)
    KV_OAPP_R(267) KV_OAPP_R(268) KV_OAPP_R(269) KV_OAPP_R(270) KV_OAPP_R(271) KV_OAPP_R(272) KV_OAPP_R(273) KV_OAPP_R(274)
    KV_OAPP_R(275) KV_OAPP_R(276) KV_OAPP_R(277) KV_OAPP_R(278) KV_OAPP_R(279)
    // 280: looper: the number of its attributes.
    virtual int nGetNbAttribut() { return 0; }
    KV_OAPP_R(281) KV_OAPP_R(282) KV_OAPP_R(283) KV_OAPP_R(284) KV_OAPP_R(285) KV_OAPP_R(286)
    // 287: looper: the first object of attribute k, with a reference for
    // the caller; null when none.
    virtual IObjetAPCodePage* piGetObjetAttribut(int k) { return nullptr; }
    // 288: looper: the second object of attribute k, with a reference for
    // the caller; null when none.
    virtual IObjetAPCodePage* piGetObjetAttributCible(int k) { return nullptr; }

    // The slot of each operation in the table.
    static constexpr int SLOT_AddRef = 1;
    static constexpr int SLOT_Release = 2;
    static constexpr int SLOT_pszGetName = 4;
    static constexpr int SLOT_PIGetObjetAPCodeFromName = 11;
    static constexpr int SLOT_PIGetObjetAPCodePage = 17;
    static constexpr int SLOT_vpclGetObjetAPCodePage = 19;
    static constexpr int SLOT_nGetIDObjet = 21;
    static constexpr int SLOT_vpiGetParentGpu = 39;
    static constexpr int SLOT_vGetNomTypeEnClair = 40;
    static constexpr int SLOT_vGetNomTypeEnClairPourLangue = 54;
    static constexpr int SLOT_piGetWebCommun = 71;
    static constexpr int SLOT_nGetTypeChamp = 78;
    static constexpr int SLOT_pGetTabTraitement = 80;
    static constexpr int SLOT_nEtatModifiable = 85;
    static constexpr int SLOT_nGetNbFils = 96;
    static constexpr int SLOT_piGetFils = 98;
    static constexpr int SLOT_pszGetListeGroupe = 108;
    static constexpr int SLOT_piGetSousMenu = 136;
    static constexpr int SLOT_piGetOption = 137;
    static constexpr int SLOT_nGetNbEntree = 140;
    static constexpr int SLOT_pszGetGroupe = 148;
    static constexpr int SLOT_bGroupeExiste = 149;
    static constexpr int SLOT_piGetMenu = 172;
    static constexpr int SLOT_nGetNbVolet = 179;
    static constexpr int SLOT_piGetVolet = 180;
    static constexpr int SLOT_bParcoursObjet = 212;
    static constexpr int SLOT_nGetNbColonne = 233;
    static constexpr int SLOT_piGetColonne = 234;
    static constexpr int SLOT_nGetNbAttribut = 280;
    static constexpr int SLOT_piGetObjetAttribut = 287;
    static constexpr int SLOT_piGetObjetAttributCible = 288;

protected:
    ~IObjetAPCodePage() = default;
};

#undef KV_OAPP_R

// The pages module's interfaces of each kind share the table above.
using IPagePrincipale = IObjetAPCodePage;
using IObjetAPCodePageConteneur = IObjetAPCodePage;
using IChampOngletWeb = IObjetAPCodePage;
using IChampTableWeb = IObjetAPCodePage;
using IZoneRepetee = IObjetAPCodePage;
using IMenuWeb = IObjetAPCodePage;
using IChampWeb = IObjetAPCodePage;

// The visitor a page's walk (slot 212) offers its objects to: window
// objects, page objects and report objects by kind. Answers: 0 go on into
// the object's children, 1 skip them, 2 stop the current level.
class IVisiteurObjetAPcode {
public:
    virtual int veVisiteObj(IObjetAPCodeOBJ* pi) = 0;    // 0
    virtual int veVisitePage(IObjetAPCodePage* pi) = 0;  // 1
    virtual int veVisiteEtat(IObjetAPCodeETA* pi) = 0;   // 2
    virtual ~IVisiteurObjetAPcode() = default;           // 3 and 4

    static constexpr int SLOT_VISITE_OBJ = 0;
    static constexpr int SLOT_VISITE_PAGE = 1;
    static constexpr int SLOT_VISITE_ETAT = 2;
    static constexpr int VISITE_CONTINUE = 0;
    static constexpr int VISITE_SAUTE_FILS = 1;
    static constexpr int VISITE_ARRETE = 2;
};
