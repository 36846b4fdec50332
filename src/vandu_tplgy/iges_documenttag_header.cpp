// The framework's file header of a document: what the Global section of the
// file read says about itself, under the keys the host shows the user.
#include <cctype>
#include <cstring>
#include <string>

#include "kivo/base/kivo_file_header.h"
#include "vandu_engine/iges_options.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

// A text field of the record up to its terminator, never past its end.
template <size_t N>
KIVOString fieldText(const char (&field)[N]) {
    return KIVOString(std::string(field, strnlen(field, N)));
}

bool digits(const std::string& text, size_t from, size_t count) {
    if (text.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// The modification date from the Global date text, YYMMDD.HHNNSS or
// YYYYMMDD.HHNNSS (the time may be missing): "<month> <day>, <year>" as the
// framework formats it. Any other text, or a month outside 1 to 12, is
// answered unchanged.
KIVOString modificationDate(const std::string& date) {
    size_t yearLength = 0;
    for (size_t length : {size_t(2), size_t(4)}) {
        const size_t end = length + 4;
        if (digits(date, 0, end) && (date.size() == end || date[end] == '.')) yearLength = length;
    }
    if (yearLength == 0) return KIVOString(date);
    const int month = std::stoi(date.substr(yearLength, 2));
    KIVOString monthName;
    if (KIVODate::GetMonthStr(month, monthName) != KIVR_SUCCESS) return KIVOString(date);
    KIVOString formatted;
    KIVODate::FormatDate(monthName, KIVOString(date.substr(yearLength + 2, 2)), KIVOString(date.substr(0, yearLength)),
                         formatted);
    return formatted;
}

}  // namespace

KIVRResult IGES_DocumentTag::UpdateFileHeaderInfo(IGES_FILE_INFO* record) {
    if (!record) return KIVR_MISSING;
    const IGES_FILE_INFO& r = *record;
    KIVOFileHeader& header = GetFileHeader();
    const KIVOString date = fieldText(r.date);
    header.Set("Date+Time of Creation", KIVOValue(date));
    header.Set(KIVOFileHeader::MODIFICATION_DATE, KIVOValue(modificationDate(date.toUtf8())));
    header.Set(KIVOFileHeader::FILE_NAME, KIVOValue(fieldText(r.file_name)));
    header.Set(KIVOFileHeader::AUTHOR, KIVOValue(fieldText(r.author)));
    header.Set(KIVOFileHeader::ORGANIZATION, KIVOValue(fieldText(r.organisation)));
    header.Set(KIVOFileHeader::SOURCE_SYSTEM, KIVOValue(fieldText(r.native_system_id)));
    header.Set("Sending Product ID", KIVOValue(fieldText(r.sending_product_id)));
    header.Set("Receiving System ID", KIVOValue(fieldText(r.receiving_product_id)));
    header.Set("Preprocessor Version", KIVOValue(fieldText(r.preprocessor_version)));
    header.Set(KIVOFileHeader::VERSION, KIVOValue(getIgesVersionForValue(r.version_flag)));
    header.Set(KIVOFileHeader::UNITS, KIVOValue(fieldText(r.unit_name)));
    header.Set("Units ID", KIVOValue(r.unit_flag));
    header.Set(KIVOFileHeader::TOLERANCE, KIVOValue(r.resolution));
    header.Set("Maximum Coordinate", KIVOValue(r.max_coordinate));
    header.Set("Model Scale", KIVOValue(r.model_scale));
    // The Start text of the file read, which the scan kept; a text set for
    // writing says nothing about this file.
    const char* start = iges_options::ir_start_section_str;
    if (start && *start) header.Set(KIVOFileHeader::COMMENT, KIVOValue(start));
    header.Set("Line Weight", KIVOValue(r.line_weight_gradations));
    header.Set("Line Width", KIVOValue(r.max_line_width));
    header.Set(KIVOString("Document Type"), KIVOString("Undetermined"));
    return KIVR_SUCCESS;
}

const char* IGES_DocumentTag::getIgesVersionForValue(int flag) {
    switch (flag) {
        case 1: return "1.0";
        case 2: return "ANSI Y14.26M - 1981";
        case 3: return "2.0";
        case 4: return "3.0";
        case 5: return "ASME/ANSI Y14.26M - 1987";
        case 6: return "4.0";
        case 7: return "ASME Y14.26M - 1989";
        case 8: return "5.0";
        case 9: return "5.1";
        case 10: return "5.2";
        default: return "5.3";
    }
}
