// The display attributes of one IGES entity as they travel between the entity
// model and the framework: DE number, colour (as an IGES colour number and as
// an RGB triple, kept consistent for the eight standard colours), level, line
// font, line weight, visibility and label.
#pragma once

class iges_entity_attribs {
public:
    // IGES colour numbers. Any other int may be stored too (the enumeration has
    // int as its fixed type); it has no triple.
    enum IGES_COLOR : int {
        IGES_NO_COLOR = 0,
        IGES_BLACK = 1,
        IGES_RED = 2,
        IGES_GREEN = 3,
        IGES_BLUE = 4,
        IGES_YELLOW = 5,
        IGES_MAGENTA = 6,
        IGES_CYAN = 7,
        IGES_WHITE = 8,
        IGES_RGB_COLOR = 9,  // given by the triple (a colour definition entity)
    };

    // Characters `setLabel` keeps: the width of the Directory Entry label field.
    static constexpr int MaxLabelLength = 8;

    iges_entity_attribs();

    int getDEPtr() const { return m_DEPtr; }
    void setDE(int de) { m_DEPtr = de; }
    int getLevel() const { return m_Level; }
    void setLevel(int level) { m_Level = level; }
    int getLineFont() const { return m_LineFont; }
    void setLineFont(int font) { m_LineFont = font; }
    int getLineWeight() const { return m_LineWeight; }
    void setLineWeight(int weight) { m_LineWeight = weight; }
    bool getVisible() const { return m_Visible; }
    void setVisible(bool visible) { m_Visible = visible; }

    const char* getLabel() const { return m_Label; }
    // Keeps the first 8 characters; a null text empties the label.
    void setLabel(const char* label);

    IGES_COLOR getColor() const { return m_Color; }
    // Stores the number and the triple of a standard colour (0-8); colour 9
    // and numbers outside 0-9 leave the triple at -1, -1, -1.
    void setColor(IGES_COLOR color);
    // The standard colour's triple for 0-8, the stored triple for 9, else
    // -1, -1, -1.
    void getColorAsRGB(double& r, double& g, double& b) const;
    // Stores the triple and derives the number: the standard colour it equals
    // exactly, 0 when a component lies outside 0-1, else 9.
    void setColorAsRGB(double r, double g, double b);

private:
    char m_Label[32];
    int m_DEPtr;
    int m_Level;
    int m_LineFont;
    int m_LineWeight;
    IGES_COLOR m_Color;
    bool m_Visible;
    double m_Red;
    double m_Green;
    double m_Blue;
};

// Name of a colour given as red, green and blue in percent (0-100), compared
// exactly with a fixed table; "MixedColor" for any other triple or a null one.
const char* getColorNameFromRGB(const double* rgb);
