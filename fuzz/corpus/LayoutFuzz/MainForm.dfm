object MainForm: TMainForm
  Left = 307
  Top = 94
  Width = 812
  Height = 740
  Align = alClient
  Caption = 'Setup'
  Color = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu
  WindowState = wsMaximized
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object BoardImage: TBoardImage
    Left = 88
    Top = 202
    Width = 600
    Height = 300
    First = StackTypeHighlight
    Menu = MainMenu
    Picture.Data = {
      0A544A504547496D61676545040000FFD8FFE000104A46494600010100000100
      010000FFDB0043000D090A0B0A080D0B0A0B0E0E0D0F13201513121213271C1E
      17202E2931302E292D2C333A4A3E333646372C2D405741464C4E525352323E5A
      615A50604A51524FFFDB0043010E0E0E131113261515264F352D354F4F4F4F4F
      4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F4F
      4F4F4F4F4F4F4F4F4F4F4F4F4FFFC20011080026004B03012200021101031101
      FFC400190000030101010000000000000000000000000203010405FFC4001701
      0101010100000000000000000000000000010203FFDA000C0301000210031000
      00018242F8E4DAB34EFE6D88D8F3B58E624A539DD1D704E98D60D5278ACE660B
      E9686BAE805660AAE090C03FFFC4001F10000201040301010000000000000000
      00000103021113140410311220FFDA0008010100010502CD599A733720CD3DE8
      9AB74D53CA65E499790659ACE6AC7DB23F3A655E9745CB8C8BC57BB6363B7557
      E23F07D3F4C0CD766BB35994C0D2D766B54627F3AEC7033FFFC4001811000301
      010000000000000000000000000001121120FFDA0008010301013F01D6533594
      CD63E65128C44A251FFFC4001711010101010000000000000000000000001100
      1020FFDA0008010201013F01D7B2230BFFC40021100001020505010000000000
      00000000000001320211203191031021227271FFDA0008010100063F027A8F1E
      73191765B1D631E3CE621CA43F68D4F3426C93A353C939D29447E684DAE982E9
      81C981C981794B0E4C0E4C12E981C5D0FFC40021100002010402030101000000
      000000000000011110213141516181A1F091F1FFDA0008010100013F21C3FD05
      C23A025E80E96C89FB364CECEA0F8C2CCFC126C19825087835B9C6F8C8C0E8F6
      4791A365EC30C37727C9D888CD35A542E1827C52EB74C6E8F82DFB644F98C8D7
      A7B1447A5328E8B0A4C90C0DF4448BD8C87C6FC1A731783FFFDA000C03010002
      0003000000105A7BF09FFF0067677F4000107FFFC4001B110002020301000000
      00000000000000000001101121316141FFDA0008010301013F10A8F23544F659
      A28CA5158470390DC2478703FFC4001A11000203010100000000000000000000
      0000110110213161FFDA0008010201013F10E0CD1AA7CA79682082810FFFC400
      22100100030001040203010000000000000001001121314151617191A1D1E1F0
      C1FFDA0008010100013F101F25808A5AF112669E6527FAC1055D55CF118D5596
      B9A7113C35C5CAAFEA9735F44016FC32E1BC388CA96B5CF29F885D39475BE8C1
      08378CA22289AE7310B94155F095BE77D6005DF988B427F6F862B846AD8105D3
      06B5FA814D29F1114BD03633173F14430A723929779EE417576F78D2F9DE3798
      BB2CA8505EF4544AE23558CAA0EB0BB3DDCEC3EADF445054B546F1D258F82F63
      CECBF55FD18A5CB055001E5E6244A2FB40E967B955BAF2B214EFCD1F71DEFC47
      968F04504019B515776F3773F63447E88753FFD9}
    object StackTypeHighlight: TBoardHighlight
      Left = 256
      Top = 126
      Width = 25
      Height = 33
      RadioPanel = StackTypePanel
      Title = 'CPU Ty&pe Selection'
    end
    object ModeHighlight: TBoardHighlight
      Left = 0
      Top = 74
      Width = 24
      Height = 33
      RadioPanel = ModePanel
      Title = '&mPCIe / mSATA Selection'
    end
    object WirelessHighlight: TBoardHighlight
      Left = 0
      Top = 179
      Width = 33
      Height = 33
      RadioPanel = WirelessPanel
      Title = '&Wireless Disable'
    end
  end
  object StackTypePanel: TRadioPanel
    Left = 536
    Top = 24
    Width = 224
    Height = 120
    Lines.Strings = (
      'Set this switch to match the type of PCIe/104 stack, Type 1 or Type 2.'
      ''
      'The USB switch is unused.')
    BevelOuter = bvNone
    TabOrder = 1
    object StackTypeDips: TDipSwitch
      Left = 88
      Top = 32
      Width = 48
      Height = 32
      Orientation = otRight
      NumSwitches = 2
      BinaryValueStr = '00'
      Value = 0
      OnMouseDown = StackTypeDipsMouseDown
    end
    object Label1: TLabel
      Left = 0
      Top = 0
      Width = 224
      Height = 32
      Alignment = taCenter
      AutoSize = False
      Caption = 'USB && CPU TYPE'#13#10'SELECTION'
      Layout = tlCenter
    end
    object Label2: TLabel
      Left = 0
      Top = 32
      Width = 80
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'USB0'
      Enabled = False
      Layout = tlCenter
    end
    object Label3: TLabel
      Left = 144
      Top = 32
      Width = 80
      Height = 16
      AutoSize = False
      Caption = 'USB1'
      Enabled = False
      Layout = tlCenter
    end
    object Label4: TLabel
      Left = 0
      Top = 48
      Width = 80
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'TYPE1'
      Layout = tlCenter
    end
    object Label5: TLabel
      Left = 144
      Top = 48
      Width = 80
      Height = 16
      AutoSize = False
      Caption = 'TYPE2'
      Layout = tlCenter
    end
    object StackType1Radio: TRadioButton
      Left = 16
      Top = 80
      Width = 192
      Height = 16
      Caption = 'Type 1 PCIe/104 Stack'
      Checked = True
      TabOrder = 0
      TabStop = True
      OnClick = StackType1RadioClick
    end
    object StackType2Radio: TRadioButton
      Left = 16
      Top = 96
      Width = 192
      Height = 16
      Caption = 'Type 2 PCIe/104 Stack'
      TabOrder = 1
      OnClick = StackType2RadioClick
    end
  end
  object ModePanel: TRadioPanel
    Left = 176
    Top = 0
    Width = 224
    Height = 160
    Lines.Strings = (
      
        'These DIP switches convert slots 1 and/or 2 for use by mSATA dev' +
        'ices. (Type 2 PCIe/104 stacks only.)')
    BevelOuter = bvNone
    TabOrder = 2
    object ModeDips: TDipSwitch
      Left = 88
      Top = 40
      Width = 48
      Height = 32
      Orientation = otLeft
      NumSwitches = 2
      BinaryValueStr = '11'
      Value = 3
      OnMouseDown = ModeDipsMouseDown
    end
    object Label6: TLabel
      Left = 0
      Top = 0
      Width = 224
      Height = 32
      Alignment = taCenter
      AutoSize = False
      Caption = 'mPCIe/mSATA'#13#10'SELECTION'
      Layout = tlCenter
    end
    object Label7: TLabel
      Left = 0
      Top = 40
      Width = 80
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'SLT2'
      Layout = tlCenter
    end
    object Label8: TLabel
      Left = 0
      Top = 56
      Width = 80
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'SLT1'
      Layout = tlCenter
    end
    object Label9: TLabel
      Left = 0
      Top = 72
      Width = 104
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'mPCIe'
      Layout = tlCenter
    end
    object Label10: TLabel
      Left = 120
      Top = 72
      Width = 104
      Height = 16
      AutoSize = False
      Caption = 'mSATA'
      Layout = tlCenter
    end
    object ModeRadios1: TRadioGroup
      Left = 8
      Top = 96
      Width = 96
      Height = 56
      Caption = 'Slot #1'
      ItemIndex = 0
      Items.Strings = (
        'mPCIe'
        'mSATA')
      TabOrder = 0
      OnClick = ModeRadiosClick
    end
    object ModeRadios2: TRadioGroup
      Left = 120
      Top = 96
      Width = 96
      Height = 56
      Caption = 'Slot #2'
      ItemIndex = 0
      Items.Strings = (
        'mPCIe'
        'mSATA')
      TabOrder = 1
      OnClick = ModeRadiosClick
    end
  end
  object WirelessPanel: TRadioPanel
    Left = 96
    Top = 544
    Width = 288
    Height = 152
    Lines.Strings = (
      'These DIP switches enable/disable wireless features for each slot.')
    BevelOuter = bvNone
    TabOrder = 3
    object WirelessDips: TDipSwitch
      Left = 120
      Top = 32
      Width = 48
      Height = 64
      Orientation = otLeft
      NumSwitches = 4
      BinaryValueStr = '0000'
      Value = 0
    end
    object Label11: TLabel
      Left = 0
      Top = 0
      Width = 288
      Height = 32
      Alignment = taCenter
      AutoSize = False
      Caption = 'WIRELESS'#13#10'DISABLE'
      Layout = tlCenter
    end
    object Label12: TLabel
      Left = 32
      Top = 32
      Width = 80
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'SLT4'
      Layout = tlCenter
    end
    object Label13: TLabel
      Left = 32
      Top = 48
      Width = 80
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'SLT3'
      Layout = tlCenter
    end
    object Label14: TLabel
      Left = 32
      Top = 64
      Width = 80
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'SLT2'
      Layout = tlCenter
    end
    object Label15: TLabel
      Left = 32
      Top = 80
      Width = 80
      Height = 16
      Alignment = taRightJustify
      AutoSize = False
      Caption = 'SLT1'
      Layout = tlCenter
    end
    object GroupBox1: TGroupBox
      Left = 8
      Top = 104
      Width = 272
      Height = 40
      Caption = 'Wireless Features Available'
      TabOrder = 0
      object WirelessCheck1: TCheckBox
        Tag = 1
        Left = 8
        Top = 16
        Width = 64
        Height = 17
        Caption = 'Slot 1'
        Checked = True
        State = cbChecked
        TabOrder = 0
        OnClick = WirelessCheckClick
      end
      object WirelessCheck2: TCheckBox
        Tag = 2
        Left = 72
        Top = 16
        Width = 64
        Height = 17
        Caption = 'Slot 2'
        Checked = True
        State = cbChecked
        TabOrder = 1
        OnClick = WirelessCheckClick
      end
      object WirelessCheck3: TCheckBox
        Tag = 3
        Left = 136
        Top = 16
        Width = 64
        Height = 17
        Caption = 'Slot 3'
        Checked = True
        State = cbChecked
        TabOrder = 2
        OnClick = WirelessCheckClick
      end
      object WirelessCheck4: TCheckBox
        Tag = 4
        Left = 200
        Top = 16
        Width = 64
        Height = 17
        Caption = 'Slot 4'
        Checked = True
        State = cbChecked
        TabOrder = 3
        OnClick = WirelessCheckClick
      end
    end
  end
  object MainMenu: TMainMenu
    Left = 16
    Top = 8
    object File1: TMenuItem
      Caption = '&File'
      object Exit2: TMenuItem
        Caption = '&Exit'
        OnClick = Exit2Click
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object Howtousethisprogram1: TMenuItem
        Caption = 'H&ow to use this program'
        OnClick = Howtousethisprogram1Click
      end
      object TechnicalSupport1: TMenuItem
        Caption = '&Technical Support'
        OnClick = TechnicalSupport1Click
      end
    end
  end
end
