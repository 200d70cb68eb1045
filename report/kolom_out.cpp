/*
 * Builds the whole report of a computed result in one string. The number symbols are re-encoded to
 * the code page once, at construction, and the printing methods then send their text through the
 * shared PrintLine. render fixes the order: the heading, a block for each solved point, then the
 * nominal and the reduced curve tables. It moves the string out at the end, so a writer serves a
 * single call.
 */
#include "report/kolom_out.h"

#include "engine/material.h"
#include "report/cp1252.h"
#include "report/print_line.h"

#include <string_view>

namespace kolom {

namespace {

constexpr std::string_view MARKER = "\xD8"; // Ø in Windows-1252
constexpr std::string_view RULE = "___________________________________________________________";

// Holds references to the result and its inputs, so the result must outlive the writer.
class ReportWriter {
public:
    ReportWriter(const HasilHitung& hasil, const NumberStyle& style)
        : hasil_(hasil), d_(hasil.data), style_(toCp1252(style)), p_(out_) {}

    std::string render() {
        out_.reserve(estimatedSize());
        Print_Header();
        // These flags place each announcement once, just before the first point of its kind,
        // whether or not the points of one kind stand together.
        bool tekanSeen = false;
        bool tarikSeen = false;
        for (const SolvedPoint& point : hasil_.points) {
            if (point.kind == JenisTitik::Tekan && !tekanSeen) {
                tekanSeen = true;
                zoneAnnouncement("titik tambahan di zona tekan");
            }
            if (point.kind == JenisTitik::Tarik && !tarikSeen) {
                tarikSeen = true;
                zoneAnnouncement("titik tambahan di zona tarik");
            }
            pointHeading(point);
            Tabel_Teg_Reg(point.solution);
        }
        nominalTable();
        reducedTable();
        // out_ is a member, so a plain return would copy the text.
        return std::move(out_);
    }

private:
    // Only sizes the reservation; a longer report still grows the string. Ten points with 5 layers
    // each and 20 curve rows give 1024 + 10 * 620 + 20 * 120 = 9624 bytes.
    std::size_t estimatedSize() const {
        const std::size_t points = hasil_.points.size();
        const std::size_t layers = hasil_.layers.size();
        return 1024 + points * (300 + layers * 64) + hasil_.Kurva.size() * 120;
    }

    // The width is a minimum: a longer number is printed in full and moves what follows it.
    std::string frm(double v, int width, int digits) const {
        return FrmAngka(v, width, digits, style_);
    }
    // Unlike frm, this prints no grouping symbol, adds no padding and marks a negative value with
    // a plain '-'.
    std::string pattern(double v, std::string_view pat) const {
        return FormatPattern(v, pat, style_);
    }
    // The text brings its own blanks, a sign position in front and one blank behind, so the
    // literals around it are written without spaces.
    std::string item(double v) const { return NumberItem(v, style_); }

    void Print_Header() {
        p_.text("        Diagram Interaksi================================").endLine();
        p_.text("       ###   ###            ###     #####    ###     ###").endLine();
        p_.text("      ###  ###   #####     ###    ###  ###  ##### .####").endLine();
        p_.text("     ### ###   ###  ###   ###    ###   ### ### #######").endLine();
        p_.text("    ### ###   ###   ###  ###     ###  ### ###  #' ###").endLine();
        p_.text("   ###   ###  ###  ###  ########  #####  ###     ###").endLine();
        p_.endLine().endLine().endLine();
        p_.text("================================================").endLine();
        p_.endLine();
        p_.text("Dimensi Kolom Beton ")
            .text(pattern(d_.b, "0"))
            .text("(b) x ")
            .text(pattern(d_.h, "0"))
            .text("(h) , ")
            .text("fc ")
            .text(pattern(d_.fc, "0"))
            .text(" MPa")
            .endLine();
        p_.text("Tebal beton penutup cx =").text(pattern(d_.cx, "0.0")).text(" mm").endLine();
        p_.text("                    cy =").text(pattern(d_.cy, "0.0")).text(" mm").endLine();
        // GeneralNumber adds no blanks, so the bar count joins the next literal directly, as in
        // "8-D16".
        p_.text("Tulangan ")
            .text(GeneralNumber(hasil_.derived.nTul, style_))
            .text("-D")
            .text(pattern(d_.dia, "0"))
            .text(", fy ")
            .text(pattern(d_.fy, "0"))
            .text(" MPa , ")
            .text(pattern(d_.nx, "0"))
            .text(" arah-x dan ")
            .text(pattern(d_.ny, "0"))
            .text(" arah-y")
            .endLine();
        // The line is left out entirely when the rule set is not to be named, so the heading
        // varies in length.
        if (ruleSet(d_.aturan).namedInReport)
            p_.text("Aturan perhitungan : ").text(aturanName(d_.aturan)).endLine();
        p_.endLine();
        p_.text("Jumlah titik pada kurva yang ditinjau :").text(item(hasil_.nTitik)).endLine();
        p_.endLine();
    }

    void zoneAnnouncement(std::string_view text) {
        p_.text(RULE).endLine();
        p_.text("Ada").text(item(hasil_.nTambahan)).text(text).endLine();
    }

    void pointHeading(const SolvedPoint& point) {
        p_.text("Titik Kurva").text(item(point.row));
        switch (point.kind) {
        case JenisTitik::Tekan:
            p_.text("(--)");
            break;
        case JenisTitik::Tarik:
            p_.text("(++)");
            break;
        default:
            // row counts from 1 while Kurva is indexed from 0. A point of this kind therefore
            // needs a row between 1 and the size of Kurva.
            p_.text("(")
                .text(hasil_.Kurva[static_cast<std::size_t>(point.row - 1)].label)
                .text(")");
            break;
        }
        p_.endLine();
    }

    void Tabel_Teg_Reg(const Solution& s) {
        // The pattern supplies the unit and the closing parenthesis of this heading: 123.456 ends
        // it with "123.46 mm)".
        p_.text("Regangan-tegangan Lapis Baja Tulangan (c = ")
            .text(pattern(s.c, "0.00 mm)"))
            .endLine();
        p_.text("Lapis      y(i)   Regangan   ")
            .tab(30)
            .text("fs(MPa)")
            .tab(40)
            .text("As(mm2)")
            .tab(50)
            .text("Gaya(kN)")
            .endLine();
        int i = 1;
        for (const LayerResult& l : s.layers) {
            p_.text(frm(i, 3, 0))
                .tab(10)
                .text(frm(l.yLapis, 5, 1))
                .tab(20)
                .text(frm(l.regLapis, 7, 5))
                .tab(33)
                .text(frm(fSteel(l.regLapis, d_.fy), 3, 0))
                .tab(42)
                .text(frm(l.AsLapis, 4, 0))
                .tab(50)
                .text(frm(l.gayaLapis / 1000, 7, 0))
                .endLine();
            ++i;
        }
        p_.tab(52).text("----- +").endLine();
        // The steel total is not summed from the rows but taken as Cc - Pn, and the concrete line
        // shows -Cc, so the two add up to -Pn. With Cc = 1500000 and Pn = 2000000 they read -500
        // and -1500 kN.
        p_.tab(40)
            .text("F Baja:")
            .tab(50)
            .text(frm((s.Cc - s.Pn) / 1000, 7, 0))
            .text(" kN")
            .endLine();
        p_.tab(40).text("F Beton:").tab(50).text(frm(-s.Cc / 1000, 7, 0)).text(" kN").endLine();
    }

    void nominalTable() {
        p_.text(RULE).endLine();
        p_.text("KURVA INTERAKSI KOLOM tanpa reduksi").endLine();
        p_.text("Titik Kurva").nextZone().text("  Pn (kN)").nextZone().text("Mn (kN-m)").nextZone();
        p_.text("Keterangan").endLine();
        // Rows are numbered by position from 1, the same counting that pointHeading relies on when
        // it looks up a label.
        int i = 1;
        for (const KurvaRow& k : hasil_.Kurva) {
            p_.text(frm(i, 5, 0))
                .nextZone()
                .text(frm(k.Pn, 8, 1))
                .nextZone()
                .text(frm(k.Mn, 8, 1))
                .nextZone()
                .text(k.label)
                .endLine();
            ++i;
        }
    }

    void reducedTable() {
        p_.endLine();
        p_.text("KURVA INTERAKSI KOLOM dengan Faktor reduksi").endLine();
        // The marker is a separate piece because it is a raw code-page byte; it stands before each
        // of the three reduced headings.
        p_.text("Titik Kurva")
            .nextZone()
            .text(" ")
            .text(MARKER)
            .text("Pn (kN)")
            .nextZone()
            .text(MARKER);
        p_.text("Mn(kN-m)").nextZone().text(MARKER).text("-Faktor").endLine();
        int i = 1;
        for (const KurvaRRow& k : hasil_.KurvaR) {
            p_.text(frm(i, 5, 0))
                .nextZone()
                .text(frm(k.phiPn, 8, 1))
                .nextZone()
                .text(frm(k.phiMn, 8, 1))
                .nextZone()
                .text(frm(k.phi, 4, 2))
                .endLine();
            ++i;
        }
    }

    const HasilHitung& hasil_;
    const DataKolom& d_;
    NumberStyle style_;
    // Must stay declared before p_, which is constructed from it.
    std::string out_;
    PrintLine p_;
};

} // namespace

// A fresh writer for each call keeps the emptied string of render from being used again.
std::string renderKolomOut(const HasilHitung& hasil, const NumberStyle& style) {
    return ReportWriter(hasil, style).render();
}

} // namespace kolom
