#pragma once

#include <QString>

class QTextDocument;

// Prints an info text into a PDF file; returns the error text, empty on success.
QString print_text_to_pdf(QTextDocument* document, const QString& path);
