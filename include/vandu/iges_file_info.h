// The header record of an IGES file: the values of its Global section that
// the translator uses. A plain record exchanged with the callers of the
// procedural interface and with the document; texts are NUL-terminated and
// hold at most their width less one characters.
#pragma once

struct IGES_FILE_INFO {
    static constexpr int TextLength = 150;
    static constexpr int UnitNameLength = 32;
    static constexpr int DateLength = 16;

    int version_flag;                             // Global 23 (10 is IGES 5.2, 11 is 5.3)
    int unit_flag;                                // Global 14
    double model_scale;                           // Global 13, kept at single precision
    double max_coordinate;                        // Global 20
    double resolution;                            // Global 19, kept at single precision
    char unit_name[UnitNameLength];               // Global 15
    char sending_product_id[TextLength];          // Global 3
    char file_name[TextLength];                   // Global 4
    char native_system_id[TextLength];            // Global 5
    char preprocessor_version[TextLength];        // Global 6
    char author[TextLength];                      // Global 21
    char organisation[TextLength];                // Global 22
    char date[DateLength];                        // Global 18
    char receiving_product_id[TextLength];        // Global 12
    int line_weight_gradations;                   // Global 16, not read: stays 1
    double max_line_width;                        // Global 17, not read: stays 1.0
};
