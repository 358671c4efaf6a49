// The engine's description of a data file (proxy 74 "NQDataSourceDescription"
// of component 7, interface version 0x130001, and what the context's
// position 261 gives for a declared file): a table of operations used by
// position. Only the positions the transactions module calls are named
// here; the fillers between keep the positions and are never called.
#pragma once
#include <cstdint>

#define KV_NQDSD_R(n) virtual void NQDataSourceDescriptionReserved##n() {}

class INQDataSourceDescription {
public:
    // 0-7
    KV_NQDSD_R(0) KV_NQDSD_R(1) KV_NQDSD_R(2) KV_NQDSD_R(3) KV_NQDSD_R(4) KV_NQDSD_R(5) KV_NQDSD_R(6)
    KV_NQDSD_R(7)
    // 8: takes a reference.
    virtual void vAddRef() {}
    // 9: gives back the caller's reference.
    virtual void vRelease() = 0;
    // 10-20
    KV_NQDSD_R(10) KV_NQDSD_R(11) KV_NQDSD_R(12) KV_NQDSD_R(13) KV_NQDSD_R(14) KV_NQDSD_R(15)
    KV_NQDSD_R(16) KV_NQDSD_R(17) KV_NQDSD_R(18) KV_NQDSD_R(19) KV_NQDSD_R(20)
    // 21: the file's identifier text (its first 16 characters are its GUID).
    virtual const wchar_t* vpszGetIdentifiant() = 0;
    // 22-83
    KV_NQDSD_R(22) KV_NQDSD_R(23) KV_NQDSD_R(24) KV_NQDSD_R(25) KV_NQDSD_R(26) KV_NQDSD_R(27)
    KV_NQDSD_R(28) KV_NQDSD_R(29) KV_NQDSD_R(30) KV_NQDSD_R(31) KV_NQDSD_R(32) KV_NQDSD_R(33)
    KV_NQDSD_R(34) KV_NQDSD_R(35) KV_NQDSD_R(36) KV_NQDSD_R(37) KV_NQDSD_R(38) KV_NQDSD_R(39)
    KV_NQDSD_R(40) KV_NQDSD_R(41) KV_NQDSD_R(42) KV_NQDSD_R(43) KV_NQDSD_R(44) KV_NQDSD_R(45)
    KV_NQDSD_R(46) KV_NQDSD_R(47) KV_NQDSD_R(48) KV_NQDSD_R(49) KV_NQDSD_R(50) KV_NQDSD_R(51)
    KV_NQDSD_R(52) KV_NQDSD_R(53) KV_NQDSD_R(54) KV_NQDSD_R(55) KV_NQDSD_R(56) KV_NQDSD_R(57)
    KV_NQDSD_R(58) KV_NQDSD_R(59) KV_NQDSD_R(60) KV_NQDSD_R(61) KV_NQDSD_R(62) KV_NQDSD_R(63)
    KV_NQDSD_R(64) KV_NQDSD_R(65) KV_NQDSD_R(66) KV_NQDSD_R(67) KV_NQDSD_R(68) KV_NQDSD_R(69)
    KV_NQDSD_R(70) KV_NQDSD_R(71) KV_NQDSD_R(72) KV_NQDSD_R(73) KV_NQDSD_R(74) KV_NQDSD_R(75)
    KV_NQDSD_R(76) KV_NQDSD_R(77) KV_NQDSD_R(78) KV_NQDSD_R(79) KV_NQDSD_R(80) KV_NQDSD_R(81)
    KV_NQDSD_R(82) KV_NQDSD_R(83)
    // 84: a description option the transactions set to 1 on their files.
    virtual bool vbSetOption84(int nValeur) = 0;
    // 85: the file's extension (empty when the description gives none).
    virtual const wchar_t* vpszGetExtension() = 0;
    // 86-89 (chosen): the logical name, the physical name, the directory and
    // the extension of the described file.
    virtual bool vbSetNomLogique(const wchar_t* /*pszNom*/) { return false; }
    virtual bool vbSetNomPhysique(const wchar_t* /*pszNom*/) { return false; }
    virtual bool vbSetRepertoire(const wchar_t* /*pszRepertoire*/) { return false; }
    virtual bool vbSetExtension(const wchar_t* /*pszExtension*/) { return false; }

protected:
    ~INQDataSourceDescription() = default;
};

#undef KV_NQDSD_R
