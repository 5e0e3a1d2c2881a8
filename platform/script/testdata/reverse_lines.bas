' Reverses every line of the context's text and sums the reversed lengths.
Dim lines() As String = Split(GetText(), EndOfLine)
Dim total, i, j As Integer
Dim line, reversed As String
For j = 0 To Ubound(lines)
  line = lines(j)
  reversed = ""
  For i = Len(line) To 1 Step -1
    reversed = reversed + Mid(line, i, 1)
  Next
  Print reversed
  total = total + Len(reversed)
Next
Result = total
