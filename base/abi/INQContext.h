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
    // 11-45
    KV_NQ_R(11) KV_NQ_R(12) KV_NQ_R(13) KV_NQ_R(14) KV_NQ_R(15) KV_NQ_R(16) KV_NQ_R(17) KV_NQ_R(18)
    KV_NQ_R(19) KV_NQ_R10(2) KV_NQ_R10(3) KV_NQ_R(40) KV_NQ_R(41) KV_NQ_R(42) KV_NQ_R(43) KV_NQ_R(44)
    KV_NQ_R(45)
    // 46: the code of the last error, 0 when none.
    virtual int vnGetLastErrorCode() = 0;
    // 47-150
    KV_NQ_R(47) KV_NQ_R(48) KV_NQ_R(49) KV_NQ_R10(5) KV_NQ_R10(6) KV_NQ_R10(7) KV_NQ_R10(8) KV_NQ_R10(9)
    KV_NQ_R10(10) KV_NQ_R10(11) KV_NQ_R10(12) KV_NQ_R10(13) KV_NQ_R10(14) KV_NQ_R(150)
    // 151: takes one reference; returns the new count.
    virtual uint32_t vdwAddRef() = 0;
    // 152-263
    KV_NQ_R(152) KV_NQ_R(153) KV_NQ_R(154) KV_NQ_R(155) KV_NQ_R(156) KV_NQ_R(157) KV_NQ_R(158) KV_NQ_R(159)
    KV_NQ_R10(16) KV_NQ_R10(17) KV_NQ_R10(18) KV_NQ_R10(19) KV_NQ_R10(20) KV_NQ_R10(21) KV_NQ_R10(22)
    KV_NQ_R10(23) KV_NQ_R10(24) KV_NQ_R10(25) KV_NQ_R(260) KV_NQ_R(261) KV_NQ_R(262) KV_NQ_R(263)
    // 264: the last error object (owned by the context), null when it keeps none.
    virtual CXError* vpclGetLastError() = 0;
    // 265-456
    KV_NQ_R(265) KV_NQ_R(266) KV_NQ_R(267) KV_NQ_R(268) KV_NQ_R(269) KV_NQ_R10(27) KV_NQ_R10(28)
    KV_NQ_R10(29) KV_NQ_R100(3) KV_NQ_R10(40) KV_NQ_R10(41) KV_NQ_R10(42) KV_NQ_R10(43) KV_NQ_R10(44)
    KV_NQ_R(450) KV_NQ_R(451) KV_NQ_R(452) KV_NQ_R(453) KV_NQ_R(454) KV_NQ_R(455) KV_NQ_R(456)
    // 457: the description of a named connection, null when there is none.
    // The operations of the extended form; a plain context has no
    // connections.
    virtual INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) { return nullptr; }
    // 458-665
    KV_NQ_R(458) KV_NQ_R(459) KV_NQ_R10(46) KV_NQ_R10(47) KV_NQ_R10(48) KV_NQ_R10(49) KV_NQ_R100(5)
    KV_NQ_R10(60) KV_NQ_R10(61) KV_NQ_R10(62) KV_NQ_R10(63) KV_NQ_R10(64) KV_NQ_R10(65)
    KV_NQ_R(660) KV_NQ_R(661) KV_NQ_R(662) KV_NQ_R(663) KV_NQ_R(664) KV_NQ_R(665)
    // 666: opens a described connection.
    virtual bool vbOuvreConnexion(const wchar_t* /*pszNom*/, const wchar_t* /*pszUtilisateur*/,
                                  const wchar_t* /*pszMotDePasse*/, const wchar_t* /*pszServeur*/,
                                  const wchar_t* /*pszBase*/, int /*nProvider*/, int /*nAcces*/,
                                  const wchar_t* /*pszInfosEtendues*/, const wchar_t* /*pszOptions*/,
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

protected:
    ~INQContext() = default;
};

// The form the virtual machine hands to applications: the same table, with
// the connection operations (457, 666) part of its contract.
class INQContextExtended : public INQContext {
public:
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t* pszNom) override = 0;
    bool vbOuvreConnexion(const wchar_t* pszNom, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                          const wchar_t* pszServeur, const wchar_t* pszBase, int nProvider, int nAcces,
                          const wchar_t* pszInfosEtendues, const wchar_t* pszOptions,
                          uint32_t nOptionsPlus) override = 0;

protected:
    ~INQContextExtended() = default;
};

#undef KV_NQ_R100
#undef KV_NQ_R10
#undef KV_NQ_R
