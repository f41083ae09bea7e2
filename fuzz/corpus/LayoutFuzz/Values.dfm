object MainForm: TMainForm
  Left = -$10
  Caption = 'a'#13#10'b' +
    'c'
  object P: TPanel
    Anchors = [akLeft, akTop]
    object L: TLabel
      Caption = 'x'
    end
  end
  object M: TMemo
    Lines.Strings = (
      'one'
      'two')
  end
end
