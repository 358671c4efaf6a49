// The RTF reader: CLecteurRTF reads an RTF text byte by byte and hands what
// it finds to its handlers (ITraiteRTF, base/rtf/TraiteRTF.h): characters,
// control words with their parameter, control symbols, the ends of font and
// colour table entries, picture data, hyperlink targets and the texts of
// some destinations. It knows the syntax (groups, controls, hexadecimal
// characters), not the meaning: the handlers decide through their answers
// and the state record. CLecteurRTFEx reads from memory instead of a file.
// Page exports use it to turn rich text into their own output.
#pragma once
#include <cstdint>
#include <string>

#include "base/containers/BufferLIFO.h"
#include "base/containers/Tableau.h"
#include "base/files/XFile.h"
#include "base/rtf/TraiteRTF.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"

class CKVBuffer;
class CMemoryStream;

class CLecteurRTF {
public:
    // Longest control word, in letters, and longest parameter, in characters
    // with its sign.
    static constexpr int nMAX_MOT = 31;
    static constexpr int nMAX_PARAMETRE = 12;
    // Picture data are read in blocks of this size.
    static constexpr int nBLOC_IMAGE = 1024;

    // No handler, no input.
    CLecteurRTF();
    CLecteurRTF(const CLecteurRTF&) = delete;
    CLecteurRTF& operator=(const CLecteurRTF&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual ~CLecteurRTF();
    // Whether the source path exists.
    virtual bool _bFichierSourceExiste();
    // Opens the source path for reading through the input file object.
    virtual bool _bOuvreFichierSource();

    // The source: a path to an RTF file.
    void ChangeEntree(const wchar_t* pszChemin) { m_sSource = pszChemin; }
    // Appends the handler unless it is already registered; the reader does
    // not own it.
    void AddHandler(ITraiteRTF* piHandler);
    // Reads the whole input once: preparation, processing, end. False at the
    // first step that fails (the later ones are then not run, TermineSortie
    // included).
    bool bTraiteFic();

protected:
    CTString m_sSource;
    CXFile m_clEntree;

private:
    enum eFIN : int { eFIN_CONTINUE = 0, eFIN_SUCCES = 1, eFIN_ECHEC = 2 };

    bool _bPrepare();
    bool _bTraite();
    void _Termine();
    eFIN _eFinGroupe();
    bool _bControle();
    bool _bControlWord(char cPremier);
    bool _bControlSymbol(char c);
    void _Collecte(unsigned char by);
    void _CollecteImage(unsigned char byPremier);
    void _VideTexteInterne();
    void _SauveEtat();
    bool _bRestaureEtat();

    // One byte of input; false at the end or on a read failure.
    bool _bLit(unsigned char& by);
    // Puts the last byte read back.
    void _Recule();
    int64_t _nPosition() { return m_clEntree.oGetOffset(); }
    bool _bFin() { return m_clEntree.oGetOffset() >= m_nTailleEntree; }

    CTTableau<ITraiteRTF*> m_tabHandlers{1, 30};
    CBufferLIFO m_clEtatsSauves{static_cast<int>(sizeof(_stEtatLecteur))};
    _stEtatLecteur m_stEtatTampon{};
    _stEtatLecteur m_stEtat{};
    // The characters collected since the last control or brace (grows by
    // doubling: a long destination costs linear time).
    std::wstring m_sTexteInterne;
    size_t m_nGuillemets = 0;  // double quotes in the internal text
    // The input's size, taken once it is open.
    int64_t m_nTailleEntree = 0;
};

// The reader over RTF held in memory: a wide text, a caller's bytes or a
// serialisation buffer, through a memory stream of its own. A memory input
// can be attached once per reader.
class CLecteurRTFEx : public CLecteurRTF {
public:
    CLecteurRTFEx();
    ~CLecteurRTFEx() override;

    // Memory input is always there.
    bool _bFichierSourceExiste() override { return true; }
    // The open done by ChangeEntree(CKVBuffer*) when there was one, else the
    // base's open on the memory stream.
    bool _bOuvreFichierSource() override;

    // ---- Virtual operations added, in slot order ----
    // The RTF text itself, converted to 8-bit text (kept by the reader) and
    // read with its terminating zero.
    virtual bool ChangeEntree(const wchar_t* pszRTF);
    // The caller's bytes, not copied: they must outlive the reading.
    virtual bool ChangeEntree(const unsigned char* pbyRTF, unsigned int nTaille);
    // A copy of the buffer's data.
    virtual bool ChangeEntree(CKVBuffer* pclBuffer);

private:
    CMemoryStream* m_pclMemoire;
    int32_t m_nResultatOuverture = 0;
    CXYString<char> m_sTexteAnsi;
};
