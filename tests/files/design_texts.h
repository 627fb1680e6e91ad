#pragma once

// Small design-file texts for the reader tests, in the layout the writer produces.

#include <QByteArray>
#include <QString>

inline QByteArray project_text(const QString& body, const QString& root_attributes = QString())
{
  return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE vimaroproject>\n"
          "<vimaroproject version=\"1.4.0\"" +
          root_attributes + ">\n" + body + "</vimaroproject>\n")
      .toUtf8();
}

inline QString sheet_text(const QString& body, const QString& name = "Sheet")
{
  return "  <document name=\"" + name +
         "\" type=\"sch\" pagewidth=\"1169289\" pageheight=\"826770\" organization=\"\" "
         "title=\"\" docnum=\"\" rev=\"\" date=\"\">\n" +
         body + "  </document>\n";
}

inline QString board_text(const QString& body, const QString& name = "Board")
{
  return "  <document name=\"" + name + "\" type=\"pcb\" origin=\"0,0\">\n" + body +
         "  </document>\n";
}

inline QString info_text(const QString& body = QString(), const QString& name = "Info")
{
  return "  <document name=\"" + name + "\" type=\"txt\" html=\"hello\">\n" + body +
         "  </document>\n";
}

// A project symbol with the given attributes replacing the defaults of the same name.
inline QString project_symbol_text(const QString& body, const QString& partcount = "1",
                                   const QString& part = "1", const QString& ungated = "")
{
  return "    <symbol  idstamp=\"1\" partcount=\"" + partcount + "\" part=\"" + part +
         "\" alias=\"R\" name=\"R1\" value=\"1k\" pinnumbervisible=\"Y\" pinnamevisible=\"Y\" "
         "ungatedpins=\"" +
         ungated + "\" footprintlink=\"r/r0805.pff\" anchorpoint=\"0,0\">\n" + body +
         "    </symbol>\n";
}

inline QString project_footprint_text(const QString& body)
{
  return "    <footprint  idstamp=\"1\" alias=\"R\" name=\"R1\" value=\"1k\" "
         "footprintlink=\"r/r0805.pff\" anchorpoint=\"0,0\">\n" +
         body + "    </footprint>\n";
}

inline QByteArray symbol_file_text(const QString& body, const QString& partcount = "1",
                                   const QString& root = "vimaroschsymbol")
{
  return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + root + ">\n<" + root +
          " version=\"1.4.0\">\n  <symbol  idstamp=\"0\" partcount=\"" + partcount +
          "\" alias=\"IC\" name=\"IC***\" value=\"Value\" pinnumbervisible=\"Y\" "
          "pinnamevisible=\"Y\" ungatedpins=\"\" devices=\"DIP;dip/dip8.pff\">\n" +
          body + "  </symbol>\n</" + root + ">\n")
      .toUtf8();
}

inline QByteArray footprint_file_text(const QString& body, const QString& root = "vimaropcbsymbol")
{
  return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE " + root + ">\n<" + root +
          " version=\"1.4.0\">\n  <footprint  idstamp=\"0\" alias=\"R\" name=\"R***\" "
          "value=\"Value\" footprintlink=\"\">\n" +
          body + "  </footprint>\n</" + root + ">\n")
      .toUtf8();
}

inline QString node_text(int index, int x, int y)
{
  return QString("      <node index=\"%1\" point=\"%2,%3\" />\n").arg(index).arg(x).arg(y);
}

// The text with declarations in its document type declaration, which the writer never
// writes.
inline QByteArray with_declarations(QByteArray xml, const QByteArray& declarations)
{
  return xml.insert(xml.indexOf('>', xml.indexOf("<!DOCTYPE")), " [" + declarations + "]");
}
