// The database engine's context (INQContext, and INQContextExtended, the
// form the virtual machine hands to applications): a table of operations
// used by position. Each named operation sits at exactly its slot (counted
// from 0); the NQContextReservedN fillers between them keep the positions
// and are never called. The engine is outside this system: the virtual
// machine implements the table, modules only call it (host/services has a
// small in-memory stand-in).
//
// The memo operations that the memo stream (CNQMemoStream) uses have no
// place fixed elsewhere; they are placed once, here, right after the last
// operation of the extended form: slot 667 reads, slot 668 writes; slot
// 669, the virtual machine of the context (which the SQL module reaches
// through the table manager's context), follows them.
#pragma once
#include <cstdint>

class CXError;
class INQDescriptionConnexion;
class IVM;
class INQTableDescription;
class INQDataSourceDescription;
class INQLinkDescription;
class INQItemDescription;
class INQValeurRubrique;
class INQInfoRubrique;
class INQCompatAnsiUnicode;
class ITableManager;
class CAny;
// ---- The item object of slot 740 ----
class IItemData;
// The query record of slot 692
class IQueryExecution;
// The callback of slot 720
class INQWatchCallback;
class ITableManager;

#define KV_NQ_R(n) virtual void NQContextReserved##n() {}
#define KV_NQ_R10(d)                                                                                       \
    KV_NQ_R(d##0) KV_NQ_R(d##1) KV_NQ_R(d##2) KV_NQ_R(d##3) KV_NQ_R(d##4) KV_NQ_R(d##5) KV_NQ_R(d##6) \
        KV_NQ_R(d##7) KV_NQ_R(d##8) KV_NQ_R(d##9)
#define KV_NQ_R100(c)                                                                                 \
    KV_NQ_R10(c##0) KV_NQ_R10(c##1) KV_NQ_R10(c##2) KV_NQ_R10(c##3) KV_NQ_R10(c##4) KV_NQ_R10(c##5) \
        KV_NQ_R10(c##6) KV_NQ_R10(c##7) KV_NQ_R10(c##8) KV_NQ_R10(c##9)

class INQContext {
public:
    // 0-5
    KV_NQ_R(0) KV_NQ_R(1) KV_NQ_R(2) KV_NQ_R(3) KV_NQ_R(4) KV_NQ_R(5)
    // 6: gives back one reference; returns the count left.
    virtual uint32_t vdwRelease() = 0;
    // 7-9
    KV_NQ_R(7) KV_NQ_R(8) KV_NQ_R(9)
    // 10: frees a text that the engine returned.
    virtual void vLibereTexte(wchar_t* pszTexte) = 0;
    // 11-15
    KV_NQ_R(11) KV_NQ_R(12) KV_NQ_R(13) KV_NQ_R(14) KV_NQ_R(15)
    // 16: adds the file's record buffer as a new record (options 0x90 and
    // 0x410 keep it locked by the writer; 0x400, 0x18400 as the undo writes).
    virtual bool vbHAjoute(const wchar_t* /*pszFichier*/, uint64_t /*nOptions*/) { return false; }
    // 17-18
    KV_NQ_R(17) KV_NQ_R(18)
    // 19: forgets the description declared under a logical name.
    virtual bool vbHOublieDescription(const wchar_t* /*pszFichier*/) { return false; }
    // 20-23
    KV_NQ_R(20) KV_NQ_R(21) KV_NQ_R(22) KV_NQ_R(23)
    // 24: locks a record (mode 16: fail at once on a conflict).
    virtual bool vbHBloque(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/, int /*nMode*/) { return false; }
    // 25-26
    KV_NQ_R(25) KV_NQ_R(26)
    // 27: the directory of a data file.
    virtual bool vbHSetRepertoire(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRepertoire*/) { return false; }
    // 28-29
    KV_NQ_R(28) KV_NQ_R(29)
    // 30: copies the record buffer of one file into another's (0, 0, 0x800).
    virtual bool vbHCopieEnreg(const wchar_t* /*pszDestination*/, const wchar_t* /*pszSource*/, int /*n1*/,
                               int /*n2*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 31
    KV_NQ_R(31)
    // 32: creates the data file when it does not exist, else opens it.
    virtual bool vbHCreationSiInexistant(const wchar_t* /*pszFichier*/, const wchar_t* /*pszMotDePasse*/) {
        return false;
    }
    // 33-35
    KV_NQ_R(33) KV_NQ_R(34) KV_NQ_R(35)
    // 36: declares the data file at a path under an alias, with its password.
    virtual bool vbHDeclareFichier(const wchar_t* /*pszAlias*/, const wchar_t* /*pszChemin*/,
                                   const wchar_t* /*pszMotDePasse*/) {
        return false;
    }
    // 37
    KV_NQ_R(37)
    // 38: unlocks a record.
    virtual bool vbHDebloque(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/) { return false; }
    // 39
    KV_NQ_R(39)
    // 40: turns the file's filter off.
    virtual bool vbHDesactiveFiltre(const wchar_t* /*pszFichier*/, int /*n*/) { return false; }
    // 41: the item of the file's current filter (*ppszRubrique, freed
    // through slot 10; null when the file has no filter).
    virtual bool vbHGetFiltre(wchar_t** /*ppszRubrique*/, const wchar_t* /*pszFichier*/) { return false; }
    // 42 and 43: suspends the file's filter for a search on an item, and
    // resumes it afterwards (the filter itself is kept).
    virtual bool vbHSuspendFiltre(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/) { return false; }
    virtual bool vbHRepriseFiltre(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/) { return false; }
    // 44
    KV_NQ_R(44)
    // 45: whether the file's position is out of the file.
    virtual bool vbHEnDehors(int* /*pbEnDehors*/, const wchar_t* /*pszFichier*/) { return false; }
    // 46: the code of the last error, 0 when none.
    virtual int vnGetLastErrorCode() = 0;
    // 47: whether the last failure was a lock conflict.
    virtual bool vbHErreurBlocage(int* /*pbBlocage*/) { return false; }
    // 48: error information nInfo into *pclInfo (may be null); 2000 clears
    // the last error.
    virtual bool vbHInfoErreur(int /*nInfo*/, CAny* /*pclInfo*/) { return false; }
    // 49-52
    KV_NQ_R(49) KV_NQ_R(50) KV_NQ_R(51) KV_NQ_R(52)
    // 53: the state of a record: 1 active, 4 deleted, 32 crossed out.
    virtual bool vbHEtat(int* /*pnEtat*/, const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/) { return false; }
    // 54-56
    KV_NQ_R(54) KV_NQ_R(55) KV_NQ_R(56)
    // 57: closes the data file.
    virtual bool vbHFerme(const wchar_t* /*pszFichier*/) { return false; }
    // 58-88
    KV_NQ_R(58) KV_NQ_R(59) KV_NQ_R(60) KV_NQ_R(61) KV_NQ_R(62) KV_NQ_R(63) KV_NQ_R(64) KV_NQ_R(65) KV_NQ_R(66) KV_NQ_R(67)
    // 68: prepares the files' access for the groupware's library (an
    // output integer and three zeros; the meaning is the engine's).
    virtual bool vbHPrepareAcces(int* /*pnSortie*/, int /*n1*/, int /*n2*/, int /*n3*/) { return false; }
    KV_NQ_R(69) KV_NQ_R(70) KV_NQ_R(71) KV_NQ_R(72) KV_NQ_R(73) KV_NQ_R(74) KV_NQ_R(75) KV_NQ_R(76) KV_NQ_R(77)
    KV_NQ_R(78) KV_NQ_R(79) KV_NQ_R(80) KV_NQ_R(81) KV_NQ_R(82) KV_NQ_R(83) KV_NQ_R(84) KV_NQ_R(85) KV_NQ_R(86) KV_NQ_R(87)
    KV_NQ_R(88)
    // 89: reads a record by number (0: the current one; options 128,
    // 0x10000000).
    virtual bool vbHLit(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/, uint64_t /*nOptions*/) { return false; }
    // 90: reads the last record under the filter, in the item's order.
    virtual bool vbHLitDernierFiltre(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                                     uint64_t /*nOptions*/) {
        return false;
    }
    // 91: reads the previous record in the item's order.
    virtual bool vbHLitPrecedent(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 92: reads the first record whose item equals a value (options
    // 0x201000, 0x203000); the found state (130) tells whether one was.
    virtual bool vbHLitRecherchePremierValeur(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                                              const CAny* /*pclValeur*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 93 and 94: reads the last, the first record whose item equals the
    // value (its bytes, size -1 for its own).
    virtual bool vbHLitRechercheDernier(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                                        const void* /*pValeur*/, int /*nTaille*/, uint64_t /*nOptions*/) {
        return false;
    }
    virtual bool vbHLitRecherchePremier(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                                        const void* /*pValeur*/, int /*nTaille*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 95: reads the next record in the item's order.
    virtual bool vbHLitSuivant(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 96: sets a parameter of the data files matching the pattern ("*":
    // all): the parameter number and its value (1031 and 1020 for the
    // groupware's library); the previous value through pnAncien.
    virtual bool vbHParametre(int* /*pnAncien*/, const wchar_t* /*pszFichier*/, int /*nParametre*/,
                              int /*nValeur*/) {
        return false;
    }
    // 97: modifies a record (0: the current one) from the record buffer.
    virtual bool vbHModifie(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 98: the record count (mode 1).
    virtual bool vbHNbEnr(int64_t* /*pnNombre*/, const wchar_t* /*pszFichier*/, int /*nMode*/) { return false; }
    // 99: the current record's number.
    virtual bool vbHNumEnr(int64_t* /*pllNumEnr*/, const wchar_t* /*pszFichier*/) { return false; }
    // 100
    KV_NQ_R(100)
    // 101: opens a declared data file (mode 3).
    virtual bool vbHOuvre(const wchar_t* /*pszFichier*/, const wchar_t* /*pszMotDePasse*/, int /*nMode*/) {
        return false;
    }
    // 102
    KV_NQ_R(102)
    // 103: gives the password of the data files matching the pattern ("*": all).
    virtual bool vbHPasse(const wchar_t* /*pszFichier*/, const wchar_t* /*pszMotDePasse*/) { return false; }
    // 104-106
    KV_NQ_R(104) KV_NQ_R(105) KV_NQ_R(106)
    // 107: moves to the previous record in the item's order.
    virtual bool vbHPrecedent(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 108-110
    KV_NQ_R(108) KV_NQ_R(109) KV_NQ_R(110)
    // 111: positions on the last record whose item equals the value.
    virtual bool vbHRechercheDernier(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                                     const void* /*pValeur*/, int /*nTaille*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 112-116
    KV_NQ_R(112) KV_NQ_R(113) KV_NQ_R(114) KV_NQ_R(115) KV_NQ_R(116)
    // 117: repairs the file's indexes (0, 0, 4, 0).
    virtual bool vbHReindexe(const wchar_t* /*pszFichier*/, int /*n1*/, int /*n2*/, int /*n3*/, int /*n4*/) {
        return false;
    }
    // 118: goes back to a saved position (option 4: the position is freed).
    virtual bool vbHRetourPosition(const wchar_t* /*pszFichier*/, int64_t /*nPosition*/, int /*nOptions*/) {
        return false;
    }
    // 119: saves the file's position.
    virtual bool vbHSauvePosition(int64_t* /*pnPosition*/, const wchar_t* /*pszFichier*/) { return false; }
    // 120: saves the file's current position as a handle (*pnPosition);
    // pszRubrique, the walk's item, may be null; option 1 leaves the record
    // buffer out (position only).
    virtual bool vbHSauvePositionHandle(uint32_t* /*pnPosition*/, const wchar_t* /*pszFichier*/,
                                        const wchar_t* /*pszRubrique*/, unsigned /*nOptions*/) {
        return false;
    }
    // 121: goes back to a saved handle (modes 2, 3, 4, 6; 8 added re-reads
    // the record).
    virtual bool vbHRetourPositionHandle(const wchar_t* /*pszFichier*/, uint32_t /*nPosition*/, int /*nMode*/) {
        return false;
    }
    // 122: frees a saved handle; 123: whether it still names a position.
    virtual bool vbHLiberePosition(uint32_t /*nPosition*/) { return false; }
    virtual bool vbHPositionValide(int* /*pbValide*/, uint32_t /*nPosition*/) { return false; }
    // 124 and 125: the calls around the work of a virtual machine on the
    // context (the machine as current, then its end).
    virtual bool vbDebutVM(IVM* /*piVM*/) { return false; }
    virtual bool vbFinVM(IVM* /*piVM*/) { return false; }
    // 126-127
    KV_NQ_R(126) KV_NQ_R(127)
    // 128: deletes a record (0: the current one).
    virtual bool vbHSupprime(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/) { return false; }
    // 129
    KV_NQ_R(129)
    // 130: whether a record is current.
    virtual bool vbHTrouve(int* /*pbTrouve*/, const wchar_t* /*pszFichier*/) { return false; }
    // 131-150
    KV_NQ_R(131) KV_NQ_R(132) KV_NQ_R(133) KV_NQ_R(134) KV_NQ_R(135) KV_NQ_R(136) KV_NQ_R(137) KV_NQ_R(138) KV_NQ_R(139) KV_NQ_R(140)
    KV_NQ_R(141) KV_NQ_R(142) KV_NQ_R(143) KV_NQ_R(144) KV_NQ_R(145) KV_NQ_R(146) KV_NQ_R(147) KV_NQ_R(148) KV_NQ_R(149) KV_NQ_R(150)
    // 151: takes one reference; returns the new count.
    virtual uint32_t vdwAddRef() = 0;
    // 152-214
    KV_NQ_R(152) KV_NQ_R(153) KV_NQ_R(154) KV_NQ_R(155) KV_NQ_R(156) KV_NQ_R(157) KV_NQ_R(158) KV_NQ_R(159) KV_NQ_R(160) KV_NQ_R(161)
    KV_NQ_R(162) KV_NQ_R(163) KV_NQ_R(164) KV_NQ_R(165) KV_NQ_R(166) KV_NQ_R(167) KV_NQ_R(168) KV_NQ_R(169) KV_NQ_R(170) KV_NQ_R(171)
    KV_NQ_R(172) KV_NQ_R(173) KV_NQ_R(174) KV_NQ_R(175) KV_NQ_R(176) KV_NQ_R(177) KV_NQ_R(178) KV_NQ_R(179) KV_NQ_R(180) KV_NQ_R(181)
    KV_NQ_R(182) KV_NQ_R(183) KV_NQ_R(184) KV_NQ_R(185) KV_NQ_R(186) KV_NQ_R(187) KV_NQ_R(188) KV_NQ_R(189) KV_NQ_R(190) KV_NQ_R(191)
    KV_NQ_R(192) KV_NQ_R(193) KV_NQ_R(194) KV_NQ_R(195) KV_NQ_R(196) KV_NQ_R(197) KV_NQ_R(198) KV_NQ_R(199) KV_NQ_R(200) KV_NQ_R(201)
    KV_NQ_R(202) KV_NQ_R(203) KV_NQ_R(204) KV_NQ_R(205) KV_NQ_R(206) KV_NQ_R(207) KV_NQ_R(208) KV_NQ_R(209) KV_NQ_R(210) KV_NQ_R(211)
    KV_NQ_R(212) KV_NQ_R(213) KV_NQ_R(214)
    // 215: gives a data file a text of the engine: the protection of a
    // value file; with the pattern "*", the connection all the files are
    // associated with.
    virtual bool vbHSetProtection(const wchar_t* /*pszFichier*/, const wchar_t* /*pszTexte*/) { return false; }
    // 216: describes a named connection in the context (name, user,
    // password, server, database, provider, access, extended information,
    // options), as the language's HDécritConnexion; false with the reason as
    // the last error (264).
    virtual bool vbHDecritConnexion(const wchar_t* /*pszNom*/, const wchar_t* /*pszUtilisateur*/,
                                    const wchar_t* /*pszMotDePasse*/, const wchar_t* /*pszServeur*/,
                                    const wchar_t* /*pszBase*/, const wchar_t* /*pszProvider*/, int /*nAcces*/,
                                    const wchar_t* /*pszInfosEtendues*/, uint32_t /*nOptions*/) {
        return false;
    }
    // 217-223
    KV_NQ_R(217) KV_NQ_R(218) KV_NQ_R(219) KV_NQ_R(220) KV_NQ_R(221) KV_NQ_R(222) KV_NQ_R(223)
    // 224: deletes a record with options (0x10000000).
    virtual bool vbHSupprimeOptions(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 225-234
    KV_NQ_R(225) KV_NQ_R(226) KV_NQ_R(227) KV_NQ_R(228) KV_NQ_R(229) KV_NQ_R(230) KV_NQ_R(231) KV_NQ_R(232) KV_NQ_R(233) KV_NQ_R(234)
    // 235: file options of a logical name (0x80003).
    virtual bool vbHSetOptionsFichier(const wchar_t* /*pszFichier*/, uint64_t /*nOptions*/) { return false; }
    // 236-246
    KV_NQ_R(236) KV_NQ_R(237) KV_NQ_R(238) KV_NQ_R(239) KV_NQ_R(240) KV_NQ_R(241) KV_NQ_R(242) KV_NQ_R(243) KV_NQ_R(244) KV_NQ_R(245)
    KV_NQ_R(246)
    // 247: filters the file on item = value; *ppszFiltre, the filter's text,
    // is freed through slot 10.
    virtual bool vbHFiltreRubrique(wchar_t** /*ppszFiltre*/, const wchar_t* /*pszFichier*/,
                                   const wchar_t* /*pszRubrique*/, const CAny* /*pclValeur*/, int /*n1*/, int /*n2*/) {
        return false;
    }
    // 248-256
    KV_NQ_R(248) KV_NQ_R(249) KV_NQ_R(250) KV_NQ_R(251) KV_NQ_R(252) KV_NQ_R(253) KV_NQ_R(254) KV_NQ_R(255) KV_NQ_R(256)
    // 257: declares a file description.
    virtual bool vbHDeclareDescriptionFichier(INQDataSourceDescription* /*piDescription*/) { return false; }
    // 258: adds an item description to a file description.
    virtual bool vbHAjouteRubriqueDescription(INQDataSourceDescription* /*piDescription*/,
                                              INQItemDescription* /*piRubrique*/) {
        return false;
    }
    // 259
    KV_NQ_R(259)
    // 260: the value object of an item of a file's record buffer; null when
    // none.
    virtual INQValeurRubrique* vpiGetValeurRubrique(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/) {
        return nullptr;
    }
    // 261: the description of a declared file (released through its slot 9).
    virtual INQDataSourceDescription* vpiGetDescriptionFichier(const wchar_t* /*pszFichier*/) { return nullptr; }
    // 262: the same value object for a single use (never kept by the
    // caller); null when none.
    virtual INQValeurRubrique* vpiGetValeurRubriqueTemporaire(const wchar_t* /*pszFichier*/,
                                                              const wchar_t* /*pszRubrique*/) {
        return nullptr;
    }
    // 263
    KV_NQ_R(263)
    // 264: the last error object (owned by the context), null when it keeps none.
    virtual CXError* vpclGetLastError() = 0;
    // 265-290
    KV_NQ_R(265) KV_NQ_R(266) KV_NQ_R(267) KV_NQ_R(268) KV_NQ_R(269) KV_NQ_R(270) KV_NQ_R(271) KV_NQ_R(272) KV_NQ_R(273) KV_NQ_R(274)
    KV_NQ_R(275) KV_NQ_R(276) KV_NQ_R(277) KV_NQ_R(278) KV_NQ_R(279) KV_NQ_R(280) KV_NQ_R(281) KV_NQ_R(282) KV_NQ_R(283) KV_NQ_R(284)
    KV_NQ_R(285) KV_NQ_R(286) KV_NQ_R(287) KV_NQ_R(288) KV_NQ_R(289) KV_NQ_R(290)
    // 291: a property of a file (1 physical name, 2 directory, 93 ...) for
    // its index (-1: the file itself).
    virtual bool vbHGetPropriete(CAny* /*pclValeur*/, const wchar_t* /*pszFichier*/, int /*nIndice*/,
                                 int /*nPropriete*/) {
        return false;
    }
    // 292-316
    KV_NQ_R(292) KV_NQ_R(293) KV_NQ_R(294) KV_NQ_R(295) KV_NQ_R(296) KV_NQ_R(297) KV_NQ_R(298) KV_NQ_R(299) KV_NQ_R(300) KV_NQ_R(301)
    KV_NQ_R(302) KV_NQ_R(303) KV_NQ_R(304) KV_NQ_R(305) KV_NQ_R(306) KV_NQ_R(307) KV_NQ_R(308) KV_NQ_R(309) KV_NQ_R(310) KV_NQ_R(311)
    KV_NQ_R(312) KV_NQ_R(313) KV_NQ_R(314) KV_NQ_R(315) KV_NQ_R(316)
    // 317 and 318: reads and writes an engine setting (22: the number of
    // lock attempts).
    virtual bool vbHGetParametre(int64_t* /*pnValeur*/, int /*nParametre*/) { return false; }
    virtual bool vbHSetParametre(int /*nParametre*/, int64_t /*nValeur*/) { return false; }
    // 319-369
    KV_NQ_R(319) KV_NQ_R(320) KV_NQ_R(321) KV_NQ_R(322) KV_NQ_R(323) KV_NQ_R(324) KV_NQ_R(325) KV_NQ_R(326) KV_NQ_R(327) KV_NQ_R(328)
    KV_NQ_R(329) KV_NQ_R(330) KV_NQ_R(331) KV_NQ_R(332) KV_NQ_R(333) KV_NQ_R(334) KV_NQ_R(335) KV_NQ_R(336) KV_NQ_R(337) KV_NQ_R(338)
    KV_NQ_R(339) KV_NQ_R(340) KV_NQ_R(341) KV_NQ_R(342) KV_NQ_R(343) KV_NQ_R(344) KV_NQ_R(345) KV_NQ_R(346) KV_NQ_R(347) KV_NQ_R(348)
    KV_NQ_R(349) KV_NQ_R(350) KV_NQ_R(351) KV_NQ_R(352) KV_NQ_R(353) KV_NQ_R(354) KV_NQ_R(355) KV_NQ_R(356) KV_NQ_R(357) KV_NQ_R(358)
    KV_NQ_R(359) KV_NQ_R(360) KV_NQ_R(361) KV_NQ_R(362) KV_NQ_R(363) KV_NQ_R(364) KV_NQ_R(365) KV_NQ_R(366) KV_NQ_R(367) KV_NQ_R(368)
    KV_NQ_R(369)
    // 370: a file description made from a file's structure.
    virtual INQDataSourceDescription* vpiDescriptionDepuisStructure(void* /*pStructure*/) { return nullptr; }
    // 371, 372, 380: the record, one memo and one memo's information from
    // before an operation, into the file's record buffer.
    virtual bool vbHSetEnregAvant(const wchar_t* /*pszFichier*/, const void* /*pEnreg*/, unsigned /*nTaille*/,
                                  const void* /*pInfo*/, unsigned /*nTailleInfo*/) {
        return false;
    }
    virtual bool vbHSetMemoAvant(const wchar_t* /*pszFichier*/, int /*nMemo*/, const void* /*pData*/,
                                 unsigned /*nTaille*/) {
        return false;
    }
    // 373: unlocks a record for the transaction.
    virtual bool vbHDebloqueTransaction(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/) { return false; }
    // 374-379
    KV_NQ_R(374) KV_NQ_R(375) KV_NQ_R(376) KV_NQ_R(377) KV_NQ_R(378) KV_NQ_R(379)
    virtual bool vbHSetInfoMemoAvant(const wchar_t* /*pszFichier*/, int /*nMemo*/, const void* /*pData*/,
                                     unsigned /*nTaille*/) {
        return false;
    }
    // 381: the character-set compatibility settings, null when none.
    virtual INQCompatAnsiUnicode* vpiGetCompatAnsiUnicode() { return nullptr; }
    // 382-456
    KV_NQ_R(382) KV_NQ_R(383) KV_NQ_R(384) KV_NQ_R(385) KV_NQ_R(386) KV_NQ_R(387) KV_NQ_R(388) KV_NQ_R(389) KV_NQ_R(390) KV_NQ_R(391)
    KV_NQ_R(392) KV_NQ_R(393) KV_NQ_R(394)
    // 395: the context's table manager, which runs SQL texts for the users of
    // the context (ITableManager slot 43) and gives the data access of a
    // file; not a counted reference (it lives as long as the context); null
    // when the context has none.
    virtual ITableManager* vpiGetTableManager() { return nullptr; }
    KV_NQ_R(396) KV_NQ_R(397) KV_NQ_R(398) KV_NQ_R(399) KV_NQ_R(400) KV_NQ_R(401)
    KV_NQ_R(402) KV_NQ_R(403) KV_NQ_R(404) KV_NQ_R(405) KV_NQ_R(406) KV_NQ_R(407) KV_NQ_R(408) KV_NQ_R(409) KV_NQ_R(410) KV_NQ_R(411)
    KV_NQ_R(412) KV_NQ_R(413) KV_NQ_R(414) KV_NQ_R(415) KV_NQ_R(416) KV_NQ_R(417) KV_NQ_R(418) KV_NQ_R(419) KV_NQ_R(420) KV_NQ_R(421)
    KV_NQ_R(422) KV_NQ_R(423) KV_NQ_R(424) KV_NQ_R(425) KV_NQ_R(426) KV_NQ_R(427) KV_NQ_R(428) KV_NQ_R(429) KV_NQ_R(430) KV_NQ_R(431)
    KV_NQ_R(432) KV_NQ_R(433) KV_NQ_R(434) KV_NQ_R(435) KV_NQ_R(436) KV_NQ_R(437) KV_NQ_R(438) KV_NQ_R(439) KV_NQ_R(440) KV_NQ_R(441)
    KV_NQ_R(442) KV_NQ_R(443) KV_NQ_R(444) KV_NQ_R(445) KV_NQ_R(446) KV_NQ_R(447) KV_NQ_R(448) KV_NQ_R(449) KV_NQ_R(450) KV_NQ_R(451)
    KV_NQ_R(452) KV_NQ_R(453) KV_NQ_R(454) KV_NQ_R(455) KV_NQ_R(456)
    // 457: the description of a named connection, null when there is none.
    // The operations of the extended form; a plain context has no
    // connections.
    virtual INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) { return nullptr; }
    // 458-575
    KV_NQ_R(458) KV_NQ_R(459) KV_NQ_R(460) KV_NQ_R(461) KV_NQ_R(462) KV_NQ_R(463) KV_NQ_R(464) KV_NQ_R(465) KV_NQ_R(466) KV_NQ_R(467)
    KV_NQ_R(468) KV_NQ_R(469) KV_NQ_R(470) KV_NQ_R(471) KV_NQ_R(472) KV_NQ_R(473) KV_NQ_R(474) KV_NQ_R(475) KV_NQ_R(476) KV_NQ_R(477)
    KV_NQ_R(478) KV_NQ_R(479) KV_NQ_R(480) KV_NQ_R(481) KV_NQ_R(482) KV_NQ_R(483) KV_NQ_R(484) KV_NQ_R(485) KV_NQ_R(486) KV_NQ_R(487)
    KV_NQ_R(488) KV_NQ_R(489) KV_NQ_R(490) KV_NQ_R(491) KV_NQ_R(492) KV_NQ_R(493) KV_NQ_R(494) KV_NQ_R(495) KV_NQ_R(496) KV_NQ_R(497)
    KV_NQ_R(498) KV_NQ_R(499) KV_NQ_R(500) KV_NQ_R(501) KV_NQ_R(502) KV_NQ_R(503) KV_NQ_R(504) KV_NQ_R(505) KV_NQ_R(506) KV_NQ_R(507)
    KV_NQ_R(508) KV_NQ_R(509) KV_NQ_R(510) KV_NQ_R(511) KV_NQ_R(512) KV_NQ_R(513) KV_NQ_R(514) KV_NQ_R(515) KV_NQ_R(516) KV_NQ_R(517)
    KV_NQ_R(518) KV_NQ_R(519) KV_NQ_R(520) KV_NQ_R(521) KV_NQ_R(522) KV_NQ_R(523) KV_NQ_R(524) KV_NQ_R(525) KV_NQ_R(526) KV_NQ_R(527)
    KV_NQ_R(528) KV_NQ_R(529)
    // 530: a data file emptied through its data access starts again: its
    // record buffer and position are reset. False when there is no such file.
    virtual bool vbHRepartFichier(const wchar_t* /*pszFichier*/) { return false; }
    KV_NQ_R(531) KV_NQ_R(532) KV_NQ_R(533) KV_NQ_R(534) KV_NQ_R(535) KV_NQ_R(536) KV_NQ_R(537)
    KV_NQ_R(538) KV_NQ_R(539) KV_NQ_R(540) KV_NQ_R(541) KV_NQ_R(542) KV_NQ_R(543) KV_NQ_R(544) KV_NQ_R(545) KV_NQ_R(546) KV_NQ_R(547)
    KV_NQ_R(548) KV_NQ_R(549) KV_NQ_R(550) KV_NQ_R(551) KV_NQ_R(552) KV_NQ_R(553) KV_NQ_R(554) KV_NQ_R(555) KV_NQ_R(556) KV_NQ_R(557)
    KV_NQ_R(558) KV_NQ_R(559) KV_NQ_R(560) KV_NQ_R(561) KV_NQ_R(562) KV_NQ_R(563) KV_NQ_R(564) KV_NQ_R(565) KV_NQ_R(566) KV_NQ_R(567)
    KV_NQ_R(568) KV_NQ_R(569) KV_NQ_R(570) KV_NQ_R(571) KV_NQ_R(572) KV_NQ_R(573) KV_NQ_R(574)
    // 575: sets a server-side option of the data files matching the pattern
    // ("*": all): the option and three values (66, 0, 0, 0 for the web
    // groupware).
    virtual bool vbHOptionServeur(const wchar_t* /*pszFichier*/, int /*nOption*/, int /*n1*/, int /*n2*/,
                                  int /*n3*/) {
        return false;
    }
    // 576: checks a data-file name.
    virtual bool vbHVerifieNomFichier(const wchar_t* /*pszFichier*/) { return false; }
    // 577-595
    KV_NQ_R(577) KV_NQ_R(578) KV_NQ_R(579) KV_NQ_R(580) KV_NQ_R(581) KV_NQ_R(582) KV_NQ_R(583) KV_NQ_R(584) KV_NQ_R(585) KV_NQ_R(586)
    KV_NQ_R(587) KV_NQ_R(588) KV_NQ_R(589) KV_NQ_R(590) KV_NQ_R(591) KV_NQ_R(592) KV_NQ_R(593) KV_NQ_R(594) KV_NQ_R(595)
    // 596: creates a declared data file (mode), replacing what was there.
    virtual bool vbHCreation(const wchar_t* /*pszFichier*/, const wchar_t* /*pszMotDePasse*/, unsigned /*nMode*/) {
        return false;
    }
    // 597-618
    KV_NQ_R(597) KV_NQ_R(598) KV_NQ_R(599) KV_NQ_R(600) KV_NQ_R(601) KV_NQ_R(602) KV_NQ_R(603) KV_NQ_R(604) KV_NQ_R(605) KV_NQ_R(606)
    KV_NQ_R(607) KV_NQ_R(608) KV_NQ_R(609) KV_NQ_R(610) KV_NQ_R(611) KV_NQ_R(612) KV_NQ_R(613) KV_NQ_R(614) KV_NQ_R(615) KV_NQ_R(616)
    KV_NQ_R(617) KV_NQ_R(618)
    // 619: the structure of a declared file, null when none.
    virtual void* vpGetStructureFichier(const wchar_t* /*pszFichier*/) { return nullptr; }
    // 620-636
    KV_NQ_R(620) KV_NQ_R(621) KV_NQ_R(622) KV_NQ_R(623) KV_NQ_R(624) KV_NQ_R(625) KV_NQ_R(626) KV_NQ_R(627) KV_NQ_R(628) KV_NQ_R(629)
    KV_NQ_R(630) KV_NQ_R(631) KV_NQ_R(632) KV_NQ_R(633) KV_NQ_R(634) KV_NQ_R(635) KV_NQ_R(636)
    // 637: modifies a record with options (0x100000000000: as a retry).
    virtual bool vbHModifieOptions(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 638-665
    KV_NQ_R(638) KV_NQ_R(639) KV_NQ_R(640) KV_NQ_R(641) KV_NQ_R(642) KV_NQ_R(643) KV_NQ_R(644) KV_NQ_R(645) KV_NQ_R(646) KV_NQ_R(647)
    KV_NQ_R(648) KV_NQ_R(649) KV_NQ_R(650) KV_NQ_R(651) KV_NQ_R(652) KV_NQ_R(653) KV_NQ_R(654) KV_NQ_R(655) KV_NQ_R(656) KV_NQ_R(657)
    KV_NQ_R(658) KV_NQ_R(659) KV_NQ_R(660) KV_NQ_R(661) KV_NQ_R(662) KV_NQ_R(663) KV_NQ_R(664) KV_NQ_R(665)
    // 666: opens a described connection: name, user, password, server,
    // database, provider (an access provider's name, "KorvanClientServeurNQ"
    // for the database server), access mode, extended information, options
    // and the further option word.
    virtual bool vbOuvreConnexion(const wchar_t* /*pszNom*/, const wchar_t* /*pszUtilisateur*/,
                                  const wchar_t* /*pszMotDePasse*/, const wchar_t* /*pszServeur*/,
                                  const wchar_t* /*pszBase*/, const wchar_t* /*pszProvider*/, int /*nAcces*/,
                                  const wchar_t* /*pszInfosEtendues*/, uint32_t /*nOptions*/,
                                  uint32_t /*nOptionsPlus*/) {
        return false;
    }
    // 667: the content of memo item pszRubrique of data file pszFichier:
    // *ppbyContenu and *pnTaille. The content stays valid until the stream
    // that asked for it is closed. False when the engine refuses.
    virtual bool vbLitMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const uint8_t** ppbyContenu,
                           uint32_t* pnTaille) = 0;
    // 668: replaces the content of the memo item with the n bytes given.
    // False when the engine refuses.
    virtual bool vbEcritMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                             uint32_t nTaille) = 0;
    // 669 (placed once, after the memo operations): the virtual machine the
    // context belongs to, null when it gives none.
    virtual IVM* vpiGetVM() { return nullptr; }
    // 670-674 (placed once, after 669): the data-file operations of CREATE
    // TABLE and DROP TABLE. Declares a completed table description under
    // its name (false when refused, the last error set); whether a data
    // file of that name exists (1 yes, 0 no, -1 the question failed);
    // forgets the declaration of that name; creates the data file declared
    // under that name (second argument 0); deletes a data file (first
    // argument 0).
    virtual bool vbDeclareDescription(INQTableDescription* /*piDescription*/) { return false; }
    virtual int vnFichierExiste(const wchar_t* /*pszNom*/) { return -1; }
    virtual void vLibereDeclaration(const wchar_t* /*pszNom*/) {}
    virtual bool vbCreeFichier(const wchar_t* /*pszNom*/, int /*n*/) { return false; }
    virtual bool vbSupprimeFichier(int /*n*/, const wchar_t* /*pszNom*/) { return false; }
    // 675, 676 (placed once, after 674): a window that inherits this
    // context takes a share of it (the answer is not used), and hands the
    // share back with the window's virtual machine when it takes another.
    virtual int vnPartage() { return 0; }
    virtual void vDetache(IVM* /*piVM*/) {}
    // Thumbnails of image memos
    // 677 (placed once, after 676): a thumbnail of the image memo item
    // pszRubrique of record llNumEnr of data file pszFichier, nLargeur x
    // nHauteur pixels in image mode nMode, into *pclVignette (a binary value
    // when made); false when the engine makes none (the default).
    virtual bool vbHVignette(CAny* /*pclVignette*/, const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                             int64_t /*llNumEnr*/, int /*nLargeur*/, int /*nHauteur*/, int /*nMode*/) {
        return false;
    }
    // Browsing, proportions, counts and query sources of the direct access
    // 678-693 (placed once, after 677): what a list in direct access asks
    // of the engine beyond the reads above. An empty or null item walks in
    // record order. Browse option words: 128, with 8192 or 0x400000 added;
    // 8320 for the last record.
    // 678, 679: reads the first, the last record in the item's order.
    virtual bool vbHLitPremier(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/, uint64_t /*nOptions*/) {
        return false;
    }
    virtual bool vbHLitDernier(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 680: moves to the next record in the item's order without reading it.
    virtual bool vbHSuivant(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 681: skips n records along the item (n < 0: backward) and reads the
    // one it stops on; *pnDeplaces, the records actually moved.
    virtual bool vbHAvance(int64_t* /*pnDeplaces*/, const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                           int64_t /*n*/, uint64_t /*nOptions*/) {
        return false;
    }
    // 682: ends the browse of a file (0, file, 0, 8, 1, 0).
    virtual bool vbHFinParcours(int /*n1*/, const wchar_t* /*pszFichier*/, int /*n2*/, int /*n3*/, int /*n4*/,
                                int /*n5*/) {
        return false;
    }
    // 683: the record number a saved handle names (-1 for none); 684: a
    // copy of a handle; 685: whether two handles name the same record.
    virtual bool vbHNumEnrPosition(int64_t* /*pllNumEnr*/, uint32_t /*nPosition*/) { return false; }
    virtual bool vbHCopiePosition(uint32_t* /*pnCopie*/, uint32_t /*nPosition*/) { return false; }
    virtual bool vbHMemePosition(int* /*pbMeme*/, uint32_t /*nPosition1*/, uint32_t /*nPosition2*/) { return false; }
    // 686: the thousandth (1 to 1000) of the current record along the item;
    // 687: positions on the first record of a thousandth and reads it
    // (options 1041).
    virtual bool vbHGetMillieme(int* /*pnMillieme*/, const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/) {
        return false;
    }
    virtual bool vbHPositionneMillieme(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/, int /*nMillieme*/,
                                       uint64_t /*nOptions*/) {
        return false;
    }
    // 688: whether the engine counts the file by itself, its count so far
    // and whether that count goes on.
    virtual bool vbHInfoComptage(int* /*pbAutonome*/, int64_t* /*pnCompte*/, int* /*pbEnCours*/,
                                 const wchar_t* /*pszFichier*/) {
        return false;
    }
    // 689: whether the item's order needs a full browse to be counted.
    virtual bool vbHCompteParParcours(int* /*pbParcours*/, const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/) {
        return false;
    }
    // 690: whether counted moves (681) are supported on the file.
    virtual bool vbHDeplacementCompte(int* /*pbSupporte*/, const wchar_t* /*pszFichier*/) { return false; }
    // 691: the record limit of a browsed file (<= 0: none).
    virtual bool vbHSetLimiteEnreg(const wchar_t* /*pszFichier*/, int /*nLimite*/) { return false; }
    // 692: prepares a data source from a query record
    // (base/abi/IQueryExecution.h); 693: releases an embedded query (with
    // the machine that ran it, may be null).
    virtual bool vbHPrepareSource(const IQueryExecution* /*piExecution*/) { return false; }
    virtual bool vbHLibereRequete(IVM* /*piVM*/, const wchar_t* /*pszNom*/) { return false; }
    // Filters between bounds, filter state and comparisons in an item's order
    // 694-699
    KV_NQ_R(694) KV_NQ_R(695) KV_NQ_R(696) KV_NQ_R(697) KV_NQ_R(698) KV_NQ_R(699)
    // 700 (placed once, after 699): filters the file on the records whose
    // item lies between the two values (both included, in the order of the
    // item's key); a text maximum ending with the highest character (0xFF
    // in an 8-bit text, the wide character of 32 bits all set in a wide
    // one) keeps every value that begins with what comes before it.
    // *ppszFiltre, the filter's text, is freed through slot 10. The filter
    // is removed by 40, its item read by 41, suspended and resumed by 42 and
    // 43, its bounds read as properties 103 and 104 of 291.
    virtual bool vbHFiltreBornes(wchar_t** /*ppszFiltre*/, const wchar_t* /*pszFichier*/,
                                 const wchar_t* /*pszRubrique*/, const CAny* /*pclMin*/, const CAny* /*pclMax*/,
                                 uint64_t /*nOptions*/) {
        return false;
    }
    // 701: the filter state of the file: mode 1, whether a filter is set
    // (applied or suspended); mode 0, whether one applies now.
    virtual bool vbHFiltreActif(int* /*pbActif*/, const wchar_t* /*pszFichier*/, int /*nMode*/) { return false; }
    // 702: compares two values in the order of the item of the file:
    // *pnOrdre negative, 0 or positive.
    virtual bool vbHCompareValeurs(int* /*pnOrdre*/, const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                                   const CAny* /*pclA*/, const CAny* /*pclB*/) {
        return false;
    }
    // 703-719
    KV_NQ_R(703) KV_NQ_R(704) KV_NQ_R(705) KV_NQ_R(706) KV_NQ_R(707) KV_NQ_R(708) KV_NQ_R(709) KV_NQ_R(710)
    KV_NQ_R(711) KV_NQ_R(712) KV_NQ_R(713) KV_NQ_R(714) KV_NQ_R(715) KV_NQ_R(716) KV_NQ_R(717) KV_NQ_R(718)
    KV_NQ_R(719)
    // The watch of a data file
    // 720 (placed once, after 719): watches the file for the callback
    // (base/abi/INQWatchCallback.h; record -1 for the whole file): the
    // engine takes a reference on the callback and calls its vOnEvent, on a
    // thread of its own, when a record of the file is added, modified or
    // deleted. The mode's bits choose the notices (1 added, 2 modified, 4
    // deleted; 0 every one). Non-zero when the file is watched.
    virtual int vnHSurveille(const wchar_t* /*pszFichier*/, int64_t /*llNumEnr*/, INQWatchCallback* /*piCallback*/,
                             int /*nMode*/) {
        return 0;
    }
    // 721: stops watching the file for the callback (0 and -1 as given by
    // the controls); the engine's reference is given back, after a notice
    // being delivered to it when there is one.
    virtual bool vbHFinSurveille(const wchar_t* /*pszFichier*/, int /*n*/, int64_t /*llNumEnr*/,
                                 INQWatchCallback* /*piCallback*/) {
        return false;
    }
    // 722-729
    KV_NQ_R(722) KV_NQ_R(723) KV_NQ_R(724) KV_NQ_R(725) KV_NQ_R(726) KV_NQ_R(727) KV_NQ_R(728) KV_NQ_R(729)
    // What a list browsing a data file asks about the current record
    // 730 (placed once, after 729): an indicator about the file's current
    // record into *pnIndicateur, which the caller sets to 1 first (1 is
    // also the answer when the context does not set it).
    virtual bool vbHIndicateurEnreg(int* /*pnIndicateur*/, const wchar_t* /*pszFichier*/) { return false; }
    // 731, 732: the start and the end of a browse for a virtual machine and
    // a window (two calls that bracket a restart or a search; the window is
    // only remembered).
    virtual bool vbHDebutParcoursVM(IVM* /*piVM*/, void* /*pFenetre*/) { return false; }
    virtual bool vbHFinParcoursVM(IVM* /*piVM*/, void* /*pFenetre*/) { return false; }
    // 733: the value object of an item of the file's current record (as
    // 260, which is the file's item access; its reads fail when the file
    // has no current record); null when none.
    virtual INQValeurRubrique* vpiGetValeurRubriqueEnreg(const wchar_t* /*pszFichier*/,
                                                         const wchar_t* /*pszRubrique*/) {
        return nullptr;
    }
    // 734: the null indicator of element nIndice (from 1; -1 the first) of
    // the item that a value object of this context reaches.
    virtual bool vbHRubriqueNull(int* /*pbNull*/, INQValeurRubrique* /*piRubrique*/, int /*nIndice*/) {
        return false;
    }
    // 735: the description of an item (or of a composite key by its name)
    // of a file, one reference for the caller; null when none.
    virtual INQInfoRubrique* vpiGetInfoRubrique(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/) {
        return nullptr;
    }
    // 736: the status call that follows a database call: *pnStatut (zeroed
    // by the caller) and nInfo (2000); the caller ignores the answer.
    virtual bool vbHStatut(int* /*pnStatut*/, int /*nInfo*/) { return false; }
    // 737: the whole current record of a browsed source as one value.
    virtual bool vbHEnregCourant(CAny* /*pclValeur*/, const wchar_t* /*pszFichier*/) { return false; }
    // 738: replaces the content of a memo item with the content of the file
    // at pszChemin (as 668 with its bytes); false, nothing written, when the
    // file cannot be read whole, is larger than the engine takes, or the
    // engine refuses.
    virtual bool vbEcritMemoFichier(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/,
                                    const wchar_t* /*pszChemin*/) {
        return false;
    }
    // ---- Slot 739, the record buffer reset ----
    // 739 (placed once, after 738): puts every item of the file's record
    // buffer back to its default value (no default: empty), as before a new
    // record is typed.
    virtual bool vbHRAZ(const wchar_t* /*pszFichier*/) { return false; }
    // ---- Slot 740, the item object of a file's item ----
    // 740 (placed once, after 739): the engine's item object of an item of
    // a file (its key type, its value in the current record), owned by the
    // context and valid while it lives (not counted); null when the file or
    // the item is unknown.
    virtual IItemData* vpiGetItemData(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/) {
        return nullptr;
    }
    // ---- Slot 741, an error handed over by a module ----
    // 741 (placed once, after 740): the context's error is reset, then takes
    // a copy of *pclErreur (null: stays reset): a module's failure that the
    // application reads through the engine's error functions (264 gives it,
    // 46 its code) until the context's next operation. False when the
    // context keeps no error.
    virtual bool vbPrendErreur(const CXError* /*pclErreur*/) { return false; }
    // ---- What replication asks of the engine (742-755) ----
    // Placed once, after 741. States, dates, identifier ranges, aliases,
    // memo information, composite key values, the file list and the journal
    // description of data files.
    // 742: the replication state of the file's current record (1 plain, or
    // the state its last write gave it: 2, 128 ...); false with no current
    // record.
    virtual bool vbHGetEtatReplication(int* /*pnEtat*/, const wchar_t* /*pszFichier*/) { return false; }
    // 743: the replication state the next add or modify of the file's record
    // buffer gives its record (once; 1 afterwards).
    virtual bool vbHSetEtatReplication(const wchar_t* /*pszFichier*/, int /*nEtat*/) { return false; }
    // 744: *pbSans non-zero when the file keeps no replication date of its
    // records (its images then keep the stamp they had).
    virtual bool vbHSansDateReplication(int* /*pbSans*/, const wchar_t* /*pszFichier*/) { return false; }
    // 745: the replication date of the file's current record (a 32-bit
    // time: of its last write, unless one was set since).
    virtual bool vbHGetDateReplication(int32_t* /*pnDate*/, const wchar_t* /*pszFichier*/) { return false; }
    // 746: sets the replication date of the file's current record; the date
    // kept into *pnGardee (may be null).
    virtual bool vbHSetDateReplication(int32_t* /*pnGardee*/, const wchar_t* /*pszFichier*/, int32_t /*nDate*/) {
        return false;
    }
    // 747: reserves for the replica a range of llTaille automatic
    // identifiers of the item (types 1 and 28): its lowest and highest
    // values, never given by the file itself nor reserved again.
    virtual bool vbHReservePlageID(int64_t* /*pllMin*/, int64_t* /*pllMax*/, const wchar_t* /*pszFichier*/,
                                   const wchar_t* /*pszRubrique*/, int64_t /*llTaille*/) {
        return false;
    }
    // 748: the range the item's next automatic identifiers are taken from
    // (both included).
    virtual bool vbHSetPlageID(const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/, int64_t /*llMin*/,
                               int64_t /*llMax*/) {
        return false;
    }
    // 749: declares pszAlias as another logical name of the data file, with
    // its own record buffer and current record; pszRubriques "*" (every
    // item). 750: forgets an alias (never the file it names).
    virtual bool vbHAlias(const wchar_t* /*pszAlias*/, const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubriques*/) {
        return false;
    }
    virtual bool vbHFinAlias(const wchar_t* /*pszAlias*/) { return false; }
    // 751: the description of the binary memo of the file's record buffer
    // (six fields separated by tabs: kind, file name, number, date as eight
    // digits, time as six digits, comment; empty when none), *ppszInfo
    // freed through slot 10.
    virtual bool vbHGetInfoMemo(wchar_t** /*ppszInfo*/, const wchar_t* /*pszFichier*/, const wchar_t* /*pszRubrique*/) {
        return false;
    }
    // 752: the value of composite key pszCle of the file made from its
    // nComposantes component values (ppclValeurs[i], in the key's order), as
    // the key's item reads it; n 1.
    virtual bool vbHCleComposee(CAny* /*pclCle*/, const wchar_t* /*pszFichier*/, const wchar_t* /*pszCle*/,
                                int /*nComposantes*/, const CAny* const* /*ppclValeurs*/, int /*n*/) {
        return false;
    }
    // 753: the logical names of the declared data files, separated by CR
    // LF, *ppszListe freed through slot 10 (options 256: data files only;
    // 1024: the views of the database instead).
    virtual bool vbHListeFichier(wchar_t** /*ppszListe*/, int /*nOptions*/) { return false; }
    // 754: the base directory of the journal of the data file (*ppszRepertoire
    // freed through slot 10); false when the file has no journal.
    virtual bool vbHRepertoireJournal(wchar_t** /*ppszRepertoire*/, const wchar_t* /*pszFichier*/) { return false; }
    // 755: *pbSignificatifs non-zero when a text item of the file keeps its
    // trailing spaces significant (in its key and its comparisons).
    virtual bool vbHEspacesSignificatifs(int* /*pbSignificatifs*/, const wchar_t* /*pszFichier*/,
                                         const wchar_t* /*pszRubrique*/) {
        return false;
    }
    // 756-758 (placed once, after 755): the automatic modification of a
    // data file's structure by replication. 756: the engine's serialised
    // description of the file's table; *pnTaille its length, the bytes
    // copied into pDescription when nTaille holds them (call with 0 first).
    // 757: a table description object built from such bytes (released
    // through its slot 0), null when the bytes are refused. 758: modifies
    // the data file to match a description of 757 (option 64: the records
    // kept, each item filled from the item of the same name).
    virtual bool vbHGetDescriptionSerialisee(const wchar_t* /*pszFichier*/, void* /*pDescription*/,
                                             uint32_t /*nTaille*/, uint32_t* /*pnTaille*/) {
        return false;
    }
    virtual INQTableDescription* vpiDescriptionDepuisSerialisee(const void* /*pDescription*/, uint32_t /*nTaille*/) {
        return nullptr;
    }
    virtual bool vbHModifieStructure(const wchar_t* /*pszFichier*/, INQTableDescription* /*piDescription*/,
                                     int /*nOptions*/) {
        return false;
    }
    // 759
    KV_NQ_R(759)
    // ---- What a module's record buffers ask (760-762) ----
    // Placed once, after 759: a block of the module's memory bound to a file
    // (CVNQContext's bindings) is the file's record in the engine's memory
    // form, nTaille bytes.
    // 760: copies the file's current record into the block (false when the
    // block is too small or the file has no record buffer).
    virtual bool vbHEnregVersMemoire(const wchar_t* /*pszFichier*/, void* /*pData*/, uint32_t /*nTaille*/) {
        return false;
    }
    // 761: copies the block into the file's record buffer.
    virtual bool vbHMemoireVersEnreg(const wchar_t* /*pszFichier*/, const void* /*pData*/, uint32_t /*nTaille*/) {
        return false;
    }
    // 762: the logical name of the current file (the file of the last
    // operation) into pszNom, nLongueur characters with the terminator;
    // false when there is none or it does not fit.
    virtual bool vbHFichierCourant(wchar_t* /*pszNom*/, uint32_t /*nLongueur*/) { return false; }
    // ---- What a module that describes its own files asks (763) ----
    // 763 (placed once, after 762): adds a link description (proxy 77) to
    // the analysis; false when refused (a file or item it names is not
    // described), the last error set.
    virtual bool vbHAjouteLiaison(INQLinkDescription* /*piLiaison*/) { return false; }
    // ---- What a chart's data-file series asks (764) ----
    // 764 (placed once, after 763): the kind of a data source by its name:
    // 0 a data file, 8 a query (saved or prepared under that name), 9 a
    // source accepted without checks; -1 for a name the engine does not
    // know.
    virtual int vnHTypeFichier(const wchar_t* /*pszNom*/) { return -1; }
    // ---- What the replication engine asks of a context (765-769) ----
    // Placed once, after 764, by this system: a subscriber's data files
    // emptied before its initialisation, the context's access texts, and
    // the master's files declared and filtered as a replication description
    // gives them.
    // 765: empties the data file (its records all deleted; n 0); false, the
    // last error set, when refused.
    virtual bool vbHVideFichier(const wchar_t* /*pszFichier*/, int /*n*/) { return false; }
    // 766: the second way to empty it, asked when 765 refused: the data file
    // made again, empty, in its own structure.
    virtual bool vbHRecreeFichierVide(const wchar_t* /*pszFichier*/) { return false; }
    // 767: the two texts the context's opening takes when the access's
    // option word has the bit of value 2 (their meaning is the engine's).
    virtual bool vbHTextesAcces(const wchar_t* /*pszTexte1*/, const wchar_t* /*pszTexte2*/) { return false; }
    // 768: declares the external data file at pszChemin under the logical
    // name pszFichier, reached through the connection pszConnexion that
    // the context has described (216).
    virtual bool vbHDeclareFichierConnexion(const wchar_t* /*pszChemin*/, const wchar_t* /*pszFichier*/,
                                            const wchar_t* /*pszConnexion*/) {
        return false;
    }
    // 769: filters the file on a condition text; *ppszCle, the key the
    // filtered walk browses, is freed through slot 10.
    virtual bool vbHFiltreCondition(wchar_t** /*ppszCle*/, const wchar_t* /*pszFichier*/,
                                    const wchar_t* /*pszCondition*/) {
        return false;
    }
    // ---- What the groupware's compatible store asks (770, 771) ----
    // Placed once, after 769, by this system.
    // 770: runs the SQL text pszTexte under the query name pszRequete (on
    // the connection pszConnexion when one is given, in the engine's query
    // mode nMode); its result is then a source of that name, read with the
    // walks (HLitPremier, HLitSuivant ...) until it is run again or freed.
    // The values given by 771 for that name fill the text's parameters
    // ({name}); they stay values, never text of the query.
    virtual bool vbHExecuteRequeteSQL(const wchar_t* /*pszRequete*/, const wchar_t* /*pszConnexion*/, int /*nMode*/,
                                      const wchar_t* /*pszTexte*/) {
        return false;
    }
    // 771: the value of parameter pszParametre of the query pszRequete for
    // its next run (770); a null value removes it.
    virtual bool vbHParametreRequete(const wchar_t* /*pszRequete*/, const wchar_t* /*pszParametre*/,
                                     const CAny* /*pclValeur*/) {
        return false;
    }
    // ---- What the ODBC driver's connections ask (772-779) ----
    // Placed once, after 771, by this system.
    // 772: opens the database description (the analysis) at pszAnalyse: the
    // files it describes can then be placed (HChangeRep) and listed (773
    // with no connection); false with the reason as the last error.
    virtual bool vbHOuvreAnalyse(const wchar_t* /*pszAnalyse*/, const wchar_t* /*pszMotDePasse*/) { return false; }
    // 773: the files of the connection pszConnexion (null: of the open
    // analysis) as a text of names separated by CR LF (freed with slot
    // 10); nOptions 256 the data files, 1024 the views, 2097152 the
    // server's second listing.
    virtual bool vbHListeFichierConnexion(wchar_t** /*ppszListe*/, const wchar_t* /*pszConnexion*/,
                                          int /*nOptions*/) {
        return false;
    }
    // 774: *pbMotDePasse non-zero when the last error is a file's missing
    // or wrong password.
    virtual bool vbHErreurMotDePasse(int* /*pbMotDePasse*/) { return false; }
    // 775: a text about the server of the connection (freed with slot 10):
    // nInfo 2 its version ("17.0.3"), 3 its databases separated by tabs.
    virtual bool vbHInfoServeur(wchar_t** /*ppszTexte*/, const wchar_t* /*pszConnexion*/, int /*nInfo*/) {
        return false;
    }
    // 776: the isolation level of the connection's transactions (0, 1, 2).
    virtual bool vbHNiveauIsolation(const wchar_t* /*pszConnexion*/, int /*nNiveau*/) { return false; }
    // 777-779: begins a transaction (its operation log at pszJournal, null
    // for the server's own), ends it, cancels it; through the transactions
    // module the engine asks for (proxy 141 of module 14).
    virtual bool vbHTransactionDebut(const wchar_t* /*pszJournal*/, const wchar_t* /*pszListe*/,
                                     unsigned /*nOptions*/) {
        return false;
    }
    virtual bool vbHTransactionFin(unsigned /*nFlags*/) { return false; }
    virtual bool vbHTransactionAnnule(unsigned /*nFlags*/) { return false; }
    // ---- What the ODBC driver's statements ask (780, 781) ----
    // Placed by this system.
    // 780: the number of records that the last statement without result set
    // run by the context's table manager (395) wrote or deleted.
    virtual int64_t vllGetNbEnregistrementsAffectes() { return 0; }
    // 781: the value of an engine variable: 64, the last automatic
    // identifier (a 64-bit integer); false for any other number.
    virtual bool vbGetVariable(int /*nVariable*/, CAny* /*pclValeur*/) { return false; }
    // 782-784
    KV_NQ_R(782) KV_NQ_R(783) KV_NQ_R(784)
    // ---- The item and key lists of the ODBC catalogue ----
    // 785 and 786 (placed by this system, in the range of the ODBC
    // catalogue): the items and the keys of data file pszFichier as a text
    // of lines separated by CR LF, fields separated by tabs (*ppszListe
    // freed through slot 10; options 128 as the catalogue asks, other
    // options the same). An item line: name, key kind (0 none, 1 unique, 2
    // with duplicates), engine item type, size, array dimension (0 for a
    // plain item), caption. A key line: name, engine item type (of its item;
    // 2 for a composite key), key kind, its items joined by "+". False with
    // the last error when there is no such file.
    virtual bool vbHListeRubrique(wchar_t** /*ppszListe*/, const wchar_t* /*pszFichier*/, int /*nOptions*/) {
        return false;
    }
    virtual bool vbHListeCle(wchar_t** /*ppszListe*/, const wchar_t* /*pszFichier*/, int /*nOptions*/) {
        return false;
    }
    // 787 and 788 (placed by this system, in the range of the ODBC
    // catalogue): a new empty file description and a new item description
    // of the engine, as the library shop's proxies 74 and 75 hand them out
    // (the caller adds the first reference, 8, and releases it), for a
    // module that describes its own in-memory files to this context where
    // the shop does not hand them out. Null when the engine has none.
    virtual INQDataSourceDescription* vpiNouvelleDescriptionFichier() { return nullptr; }
    virtual INQItemDescription* vpiNouvelleDescriptionRubrique() { return nullptr; }
    // 789-794
    KV_NQ_R(789) KV_NQ_R(790) KV_NQ_R(791) KV_NQ_R(792) KV_NQ_R(793) KV_NQ_R(794)
    // ---- What the groupware's structure update asks (795-797) ----
    // Placed once, at 795, by this system: the update of a data file whose
    // stored structure is older than the description its module declares.
    // 795: the description of the data file at the physical path pszChemin,
    // read from the file itself (not from a declaration), with its password;
    // one reference for the caller (given back through its slot 9), null
    // with the last error set when the file cannot be read.
    virtual INQDataSourceDescription* vpiHDescriptionFichierPhysique(const wchar_t* /*pszChemin*/,
                                                                     const wchar_t* /*pszMotDePasse*/) {
        return nullptr;
    }
    // 796: *pbDoublons non-zero when the key pszCle (an item key, or a
    // composite key by its name) of the description accepts duplicates;
    // false, the last error set, when the description has no such key.
    virtual bool vbHCleAvecDoublons(int* /*pbDoublons*/, INQDataSourceDescription* /*piDescription*/,
                                    const wchar_t* /*pszCle*/) {
        return false;
    }
    // 797: copies the data file at the physical path pszSource, its
    // structure and every record of it, to a data file of its own at
    // pszDestination (replacing what was there). Nothing of the source
    // changes; on failure (the last error set) the destination holds no
    // record of the source.
    virtual bool vbHCopieFichierDonnees(const wchar_t* /*pszSource*/, const wchar_t* /*pszDestination*/,
                                        const wchar_t* /*pszMotDePasse*/) {
        return false;
    }
    // 798-809
    KV_NQ_R(798) KV_NQ_R(799) KV_NQ_R(800) KV_NQ_R(801) KV_NQ_R(802) KV_NQ_R(803) KV_NQ_R(804) KV_NQ_R(805)
    KV_NQ_R(806) KV_NQ_R(807) KV_NQ_R(808) KV_NQ_R(809)
    // ---- Grouped writes (810, 811) ----
    // Placed once, at 810, by this system: the writes of one transaction of
    // the transactions module, or of a replication journal's creation or
    // play, made durable once at their end rather than one by one.
    // 810: begins a grouped write on the calling thread, its writes made
    // durable at the matching 811; groups nest (the outermost end syncs).
    // nMode 0: one engine transaction up to the end, seen by others then
    // (a journal's creation or play). nMode 1: by operation, each write
    // operation of the engine (with the transaction's hooks around it)
    // seen by others as it ends (a transaction under way). The thread's own
    // reads see the writes at once.
    virtual bool vbHDebutEcritureGroupee(int /*nMode*/) { return false; }
    // 811: ends the grouped write 810 began; false, the last error set,
    // when its commit fails (its writes are then lost, as a single write's).
    virtual bool vbHFinEcritureGroupee() { return false; }
    // 812-819
    KV_NQ_R(812) KV_NQ_R(813) KV_NQ_R(814) KV_NQ_R(815) KV_NQ_R(816) KV_NQ_R(817) KV_NQ_R(818) KV_NQ_R(819)
    // Placed at 820 by this system: commits the calling thread's grouped
    // write now, the group going on (its next write begins a new engine
    // transaction). The data is synced, the meta page left to the
    // outermost end. The transactions module calls it before it waits for
    // another process (a lock file, a record lock) and before it lets go a
    // lock file, so that nothing it holds waits on the engine's write lock
    // and whoever comes next sees its writes. True when nothing is grouped;
    // false, the last error set, when the commit fails.
    virtual bool vbHValideEcritureGroupee() { return false; }
    // Placed at 821 by this system: pfn(pData) is called before each pause
    // in which the engine waits for another process (its retries of a
    // record locked elsewhere), once the grouped write is committed; null
    // removes it. The transactions module lets go there what it keeps until
    // its writes are committed (the holder may be waiting for it).
    virtual void vSetAvantAttente(void (* /*pfn*/)(void*), void* /*pData*/) {}

protected:
    ~INQContext() = default;
};

// The description of a named connection (slot 457), owned by the context:
// its texts stay valid while the context lives.
class INQDescriptionConnexion {
public:
    virtual void _vReserve0() {}
    virtual void _vReserve1() {}
    virtual void _vReserve2() {}
    virtual void _vReserve3() {}
    virtual void _vReserve4() {}
    virtual void _vReserve5() {}
    virtual void _vReserve6() {}
    virtual const wchar_t* vpszGetUtilisateur() = 0;   // 7
    virtual const wchar_t* vpszGetMotDePasse() = 0;    // 8
    virtual const wchar_t* vpszGetServeur() = 0;       // 9
    virtual void _vReserve10() {}
    virtual int vnGetAcces() = 0;                      // 11: the access mode
    virtual void _vReserve12() {}
    virtual void _vReserve13() {}
    virtual const wchar_t* vpszGetProvider() = 0;      // 14
    virtual void _vReserve15() {}
    virtual void _vReserve16() {}
    virtual const wchar_t* vpszGetInfosEtendues() = 0; // 17
    virtual void _vReserve18() {}
    virtual uint32_t vnGetOptions() = 0;               // 19
    virtual void _vReserve20() {}
    virtual const wchar_t* vpszGetBase() = 0;          // 21
    virtual void _vReserve22() {}
    virtual void _vReserve23() {}
    virtual void _vReserve24() {}
    virtual void _vReserve25() {}
    virtual uint32_t vnGetOptionsPlus() = 0;           // 26

protected:
    ~INQDescriptionConnexion() = default;
};

// The form the virtual machine hands to applications: the same table, with
// the connection operations (457, 666) part of its contract.
class INQContextExtended : public INQContext {
public:
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t* pszNom) override = 0;
    bool vbOuvreConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                          const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszProvider,
                          int nAcces, const wchar_t* pszInfosEtendues, uint32_t nOptions,
                          uint32_t nOptionsPlus) override = 0;

protected:
    ~INQContextExtended() = default;
};

// The description of one item of a file as the engine gives it (the value
// object's slot 16): type, sizes, key status, the components of a composite
// key, the default value, enumeration and combination members. Counted;
// every operation placed once, here.
class IEnumerationVM;
class ICombinaisonVM;
class INQInfoRubrique {
public:
    // Key marks (slot 7).
    static constexpr uint32_t CLE_UNIQUE = 0x1;      // a key without duplicates
    static constexpr uint32_t CLE_DOUBLONS = 0x2;    // a key with duplicates
    static constexpr uint32_t CLE_COMPOSEE = 0x4;    // a composite key (components, slots 8 and 9)

    // 0, 1: take and give back one reference.
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // 2: the item's name.
    virtual const wchar_t* vpszGetNom() = 0;
    // 3: the engine's item type (1 to 38: 1 8-byte integer, 2 8-bit text,
    // 5 4-byte integer, 27 boolean, 29 Unicode text, 32 enumeration, 33
    // combination ...); 0 when it has none.
    virtual int vnGetType() = 0;
    // 4: the declared size (characters of a text, bytes otherwise); 5: the
    // array dimension (1 for a plain item).
    virtual int vnGetTaille() = 0;
    virtual int vnGetDimension() = 0;
    // 6, 7: the integer and decimal digits of a decimal item.
    virtual int vnGetPartieEntiere() = 0;
    virtual int vnGetPartieDecimale() = 0;
    // 8: the key marks (CLE_...), 0 for an item that is no key.
    virtual uint32_t vdwGetCle() = 0;
    // 9: the number of components of a composite key (0 otherwise); 10: the
    // description of component n (from 1), one reference for the caller.
    virtual int vnGetNbComposante() = 0;
    virtual INQInfoRubrique* vpiGetComposante(int nComposante) = 0;
    // 11: whether a value of the item is of variable length (a 2-byte length
    // before it in a composite key's value).
    virtual bool vbTailleVariable() = 0;
    // 12: the default value of element nIndice (from 1); false when the
    // item has none.
    virtual bool vbGetValeurDefaut(CAny* pclValeur, int nIndice) = 0;
    // 13, 14: the virtual machine's enumeration and combination
    // descriptions of the item, null when it has none (not counted).
    virtual IEnumerationVM* vpiGetEnumeration() { return nullptr; }
    virtual ICombinaisonVM* vpiGetCombinaison() { return nullptr; }
    // 15-17: the members of an enumeration or combination item: their
    // number, the name and the value of member i (from 0).
    virtual int vnGetNbMembre() = 0;
    virtual const wchar_t* vpszGetNomMembre(int nMembre) = 0;
    virtual int64_t vnGetValeurMembre(int nMembre) = 0;
    // ---- Memo items ----
    // 18, 19 (placed once, after 17): whether the item is a memo (its value
    // kept outside the record), and a binary memo.
    virtual bool vbEstMemo() { return false; }
    virtual bool vbEstMemoBinaire() { return false; }

protected:
    ~INQInfoRubrique() = default;
};

#undef KV_NQ_R100
#undef KV_NQ_R10
#undef KV_NQ_R
